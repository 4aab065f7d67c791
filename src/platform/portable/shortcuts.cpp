// Shortcuts without Windows: each a small text file of three lines (target, working folder,
// arguments) under a first line that marks it, in a Startup folder the tests name.
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "platform/portable/portable.h"
#include "platform/portable/reset_parts.h"
#include "platform/shortcuts.h"

namespace platform {
namespace {
constexpr const char* kMark = "shortcut";
std::string gStartupFolder;

// The text up to the next line break from 'at', which moves past it; false at the end.
bool NextLine(const std::string& text, std::size_t& at, std::string& line) {
    if (at >= text.size()) return false;
    const std::size_t end = text.find('\n', at);
    line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    return true;
}
}  // namespace

namespace portable {
void SetStartupFolder(const std::string& dir) { gStartupFolder = dir; }
void ResetShortcuts() { gStartupFolder.clear(); }
}  // namespace portable

std::string StartupFolder() { return DirectoryExists(gStartupFolder) ? gStartupFolder : std::string(); }

bool ReadShortcut(const std::string& path, Shortcut& out) {
    std::string text, mark;
    std::size_t at = 0;
    if (!ReadWholeFile(path, text) || !NextLine(text, at, mark) || mark != kMark) return false;
    Shortcut read;
    if (!NextLine(text, at, read.target)) return false;
    NextLine(text, at, read.workingFolder);
    NextLine(text, at, read.arguments);
    out = std::move(read);
    return true;
}

bool WriteShortcut(const std::string& path, const Shortcut& link) {
    const bool existed = FileExists(path);
    if (WriteWholeFile(path, std::string(kMark) + "\n" + link.target + "\n" + link.workingFolder + "\n" +
                                 link.arguments + "\n"))
        return true;
    if (!existed) unlink(path.c_str());
    return false;
}

}  // namespace platform
