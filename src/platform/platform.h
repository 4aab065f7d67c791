// The operating-system boundary: everything the portable core asks of the system.
// Two backends implement it: win32/ (the real one) and portable/ (POSIX files, an in-memory
// registry, profile files with the Windows rules). Only win32/ includes <windows.h>.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Exception.h"

namespace platform {

// ---- Paths ----
extern const char kPathDelim;  // '\\' on Windows, '/' elsewhere

// ---- Registry, read-only ----
enum class RootKey { CurrentUser, LocalMachine };

// Raised when a value exists but is not of a string type.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// An open registry key; closes itself. Move-only.
class RegistryKey {
public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    bool IsOpen() const;
    void Close();

private:
    struct Impl;  // each backend's own
    std::unique_ptr<Impl> impl;
    friend bool OpenKey(RootKey root, const std::string& path, RegistryKey& key);
    friend std::string ReadStringValue(const RegistryKey& key, const std::string& name);
    friend std::vector<std::string> SubkeyNames(const RegistryKey& key);
};

// Opens an existing key for reading, never creates one. False when missing or not openable.
bool OpenKey(RootKey root, const std::string& path, RegistryKey& key);
// A missing value gives "". REG_SZ and REG_EXPAND_SZ are taken up to the first NUL, as stored
// (nothing expanded). Any other type raises ERegistryException.
std::string ReadStringValue(const RegistryKey& key, const std::string& name);
// Subkey names in the order the registry gives them; empty on failure.
std::vector<std::string> SubkeyNames(const RegistryKey& key);

// ---- Profile (INI) files, with the Windows rules ----
// A file name without a directory resolves to the Windows directory. Section and key match
// without regard to case; the value is what follows the first "=", blanks trimmed and quotes
// enclosing the whole value removed; at most 2047 characters; default when anything is missing
// or unreadable (a directory, a key before any section).
std::string ReadProfileValue(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& def);
// Creates the file, section and key as needed. False when the write cannot be done.
bool WriteProfileValue(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value);

// ---- Files and directories ----
enum : std::uint32_t {
    faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faVolumeID = 0x08,
    faDirectory = 0x10, faArchive = 0x20, faAnyFile = 0x3F
};
struct DirEntry {
    std::string name;         // long name
    std::uint32_t attributes;
};
// Entries matching a wildcard pattern ("dir\*.URL"; "*" and "?", any letter case), in the
// order the system yields them. An entry with a hidden, system or directory attribute that
// 'filter' lacks is left out. A failed search gives no entries.
std::vector<DirEntry> FindFiles(const std::string& pattern, std::uint32_t filter);
bool FileExists(const std::string& path);       // a file; a directory does not count
bool DirectoryExists(const std::string& path);
// Whole file, opened so that others may go on reading and writing it. False when it cannot be
// opened, sized or read.
bool ReadWholeFile(const std::string& path, std::string& data);

// A file opened for reading in blocks, shared with other readers and writers. Move-only.
class InputFile {
public:
    InputFile();
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    // Raises EInOutError when the file cannot be opened.
    void Open(const std::string& path);
    bool IsOpen() const;
    // Up to 'size' bytes; 0 at the end. Raises EInOutError on a read error.
    std::size_t Read(char* buffer, std::size_t size);
    void Close();

private:
    struct Impl;  // each backend's own
    std::unique_ptr<Impl> impl;
};

// Writes a whole file, creating or truncating it. False on failure.
bool WriteWholeFile(const std::string& path, const std::string& data);

// The Windows directory, without a trailing separator; "" when the system cannot say.
std::string WindowsDirectory();
// Directory part of the program file's full path, with its trailing separator.
std::string ExeDirectory();

// ---- System ----
int MenuRowHeight();           // SM_CYMENU
int FullScreenClientHeight();  // SM_CYFULLSCREEN
// Case-insensitive comparison in the collation of the user's locale: <0, 0, >0.
int CompareTextLocale(const std::string& a, const std::string& b);

struct LocalTime { int year, month, day, hour, minute, second; };
LocalTime Now();
std::string TimeSeparator();  // the user's regional setting, ":" by default
std::string DateSeparator();  // "/" by default

}  // namespace platform
