// Settings file access through the platform's profile functions; nothing is cached.
#pragma once
#include <string>
#include <vector>

#include "platform/Exception.h"

class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

// The program's settings file: a bare name, so in the Windows directory.
inline constexpr const char* kSettingsFileName = "quorvel.ini";

class TIniFile {
public:
    // Does not touch the disk. A name without a directory means the Windows directory.
    explicit TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}
    const std::string& FileName() const { return FFileName; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // Decimal, or hexadecimal after "$", "0x" or "0X"; empty, malformed or out of the signed
    // 32-bit range gives the default.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // Read as an integer (false as 0); any non-zero integer is true.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    // The keys of a section, in file order, each once (letter case aside), as ReadString
    // finds their values.
    std::vector<std::string> ReadSection(const std::string& section) const;

    // Each write goes to the file at once; a failure raises "Unable to write to <file name>".
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

private:
    std::string FFileName;
};

// The integer rule of ReadInteger, on its own: false when the text is not such a number.
bool TryParseInteger(const std::string& text, int& value);
