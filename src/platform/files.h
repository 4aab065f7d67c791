// Files and directories of the platform boundary.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Exception.h"

namespace platform {

// ---- Paths ----
extern const char kPathDelim;  // '\\' on Windows, '/' elsewhere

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
// Whole file, opened so that others may go on reading, writing, renaming, replacing and deleting
// it meanwhile. False when it cannot be opened, sized or read, or is larger than 'most' bytes
// (told by its size before more than a small first block is read).
bool ReadWholeFile(const std::string& path, std::string& data, std::uint64_t most = UINT64_MAX);
// Copies 'from', opened as ReadWholeFile opens it, to a new file 'to' in blocks, so that a large
// file never sits whole in memory. False when either cannot be opened, read or written.
// 'betweenBlocks', when given, runs after each block written; its false ends the copy, with false.
bool CopyFileShared(const std::string& from, const std::string& to,
                    const std::function<bool()>& betweenBlocks = {});

// A file opened for reading in blocks, shared as ReadWholeFile shares it. Move-only.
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
// The program file's full path: ExeDirectory() and its file name.
std::string ProgramFile();

}  // namespace platform
