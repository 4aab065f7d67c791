// Profile (INI) files of the platform boundary, with the Windows rules.
#pragma once
#include <string>
#include <vector>

namespace platform {

// A file name without a directory resolves to the Windows directory. Section and key match
// without regard to case; the value is what follows the first "=", blanks trimmed and quotes
// enclosing the whole value removed; at most 2047 characters; default when anything is missing
// or unreadable (a directory, a key before any section).
std::string ReadProfileValue(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& def);
// The keys of a section, in file order (a key given twice may come twice). Empty when
// anything is missing.
std::vector<std::string> ReadProfileKeys(const std::string& file, const std::string& section);
// Creates the file, section and key as needed. False when the write cannot be done.
bool WriteProfileValue(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value);

}  // namespace platform
