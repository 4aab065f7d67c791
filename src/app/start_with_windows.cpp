// The Startup folder's shortcuts of the program: found by their target's file name, written and
// removed for the tray menu's "Start with &Windows".
#include "app/start_with_windows.h"

#include <string_view>
#include <vector>

#include "bookmarks/FolderSet.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/shortcuts.h"
#include "platform/system.h"

namespace {
std::string_view FileName(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The folder a program file lies in, as a shortcut's working folder: no trailing separator but
// a drive's root ("C:\").
std::string FolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return std::string();
    std::string folder = path.substr(0, cut);
    if (folder.empty() || folder.back() == ':') folder += path[cut];
    return folder;
}

bool SameText(std::string_view a, std::string_view b) {
    return platform::CompareTextLocale(std::string(a), std::string(b)) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
    return SameText(TFolderSet::Key(a), TFolderSet::Key(b));
}

struct TProgramShortcut {
    std::string path;  // the shortcut file's
    bool startsThisProgram = false;
};

// The program's shortcuts in 'folder': every readable .lnk file whose target has the program
// file's name.
std::vector<TProgramShortcut> ProgramShortcuts(const std::string& folder, const std::string& program) {
    std::vector<TProgramShortcut> found;
    if (folder.empty()) return found;
    const std::string_view name = FileName(program);
    for (const platform::DirEntry& entry : platform::FindFiles(folder + platform::kPathDelim + "*.lnk", 0)) {
        // The pattern also matches short names of longer extensions ("a.lnkx").
        const std::string_view n = entry.name;
        if (n.size() < 4 || !SameText(n.substr(n.size() - 4), ".lnk")) continue;
        const std::string path = folder + platform::kPathDelim + entry.name;
        platform::Shortcut link;
        if (!platform::ReadShortcut(path, link) || !SameText(FileName(link.target), name)) continue;
        found.push_back({path, SameFile(link.target, program)});
    }
    return found;
}

// Removes them in turn; the first that stays, or nullptr when all have gone.
const TProgramShortcut* FirstNotRemoved(const std::vector<TProgramShortcut>& shortcuts) {
    for (const TProgramShortcut& s : shortcuts)
        if (!platform::RemoveFile(s.path)) return &s;
    return nullptr;
}
}  // namespace

bool StartsWithWindows(const std::string& folder, const std::string& program) {
    for (const TProgramShortcut& s : ProgramShortcuts(folder, program))
        if (s.startsThisProgram) return true;
    return false;
}

void SwitchStartWithWindows(const std::string& folder, const std::string& program) {
    if (folder.empty())
        throw EStartupShortcut("The Startup folder was not found, so Quorvel cannot start with Windows");
    std::vector<TProgramShortcut> shortcuts = ProgramShortcuts(folder, program);
    for (const TProgramShortcut& s : shortcuts) {
        if (!s.startsThisProgram) continue;
        if (const TProgramShortcut* stays = FirstNotRemoved(shortcuts))
            throw EStartupShortcut("Quorvel could not remove the shortcut \"" + stays->path +
                                   "\" from the Startup folder, so it still starts with Windows");
        return;
    }

    const std::string own = folder + platform::kPathDelim + kStartupShortcutName;
    platform::Shortcut replaced;
    const bool hadOwn = platform::ReadShortcut(own, replaced);
    if (!platform::WriteShortcut(own, {program, FolderOf(program), ""}))
        throw EStartupShortcut("Quorvel could not write its shortcut to the Startup folder \"" + folder +
                               "\", so it does not start with Windows");
    std::erase_if(shortcuts, [&](const TProgramShortcut& s) { return SameFile(s.path, own); });
    if (const TProgramShortcut* stays = FirstNotRemoved(shortcuts)) {
        // Two copies would start at log-on: take ours back and name the one in the way.
        if (hadOwn) platform::WriteShortcut(own, replaced);
        else platform::RemoveFile(own);
        throw EStartupShortcut("Quorvel could not replace the shortcut \"" + stays->path +
                               "\" of another copy in the Startup folder");
    }
}
