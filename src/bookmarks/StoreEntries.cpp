// The "Stores" lines.
#include "bookmarks/StoreEntries.h"

#include <initializer_list>
#include <string_view>

#include "bookmarks/ShellFolders.h"
#include "platform/ascii.h"

namespace {
// A full path to an ".exe": a drive's or a share's.
bool NamesExecutable(std::string_view field) {
    const char drive = ascii::Lower(field.empty() ? ' ' : field[0]);
    const bool full = (field.size() > 2 && drive >= 'a' && drive <= 'z' && field[1] == ':') ||
                      field.substr(0, 2) == "\\\\";
    return full && field.size() > 4 && ascii::EqualNoCase(field.substr(field.size() - 4), ".exe");
}

// A field without the blanks around it and the double quotes that Explorer's "Copy as path"
// puts around a path.
std::string_view Unquoted(std::string_view field) {
    field = ascii::TrimBlanks(field);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    return field;
}
}  // namespace

std::optional<TStoreEntry> ParseStoreEntry(const std::string& key, const std::string& value) {
    const std::string_view caption = ascii::TrimBlanks(key), all(value);
    const size_t comma = all.find(',');
    if (caption.empty() || comma == std::string_view::npos) return std::nullopt;
    const std::string_view kind = ascii::TrimBlanks(all.substr(0, comma));
    TStoreEntry entry{std::string(caption), TStoreKind::Chromium, {}, {}};
    if (ascii::EqualNoCase(kind, "firefox")) entry.Kind = TStoreKind::Firefox;
    else if (ascii::EqualNoCase(kind, "html")) entry.Kind = TStoreKind::Html;
    else if (!ascii::EqualNoCase(kind, "chromium")) return std::nullopt;
    std::string_view path = all.substr(comma + 1);
    for (size_t at = path.find(','); at != std::string_view::npos; at = path.find(',', at + 1)) {
        const std::string_view executable = Unquoted(path.substr(at + 1));
        if (!NamesExecutable(executable)) continue;
        entry.Executable = std::string(executable);
        path = path.substr(0, at);
        break;
    }
    entry.Path = std::string(Unquoted(path));
    if (entry.Path.empty()) return std::nullopt;
    if (entry.Kind == TStoreKind::Html) entry.Executable.clear();
    return entry;
}

namespace {
// The folder of 'path' when its last element is one of 'files' (any case); else 'path', without
// the separators that may end it (a drive's root keeps its own).
std::string FolderOfFile(std::string path, std::initializer_list<std::string_view> files) {
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return path;
    const std::string_view last = std::string_view(path).substr(cut + 1);
    for (std::string_view file : files)
        if (ascii::EqualNoCase(last, file)) return ParentFolder(path);
    return path;
}
}  // namespace

void TStoreRows::Add(TStoreEntry entry) {
    const bool firefox = entry.Kind == TStoreKind::Firefox, html = entry.Kind == TStoreKind::Html;
    if (firefox) entry.Path = FolderOfFile(entry.Path, {"profiles.ini"});
    else if (!html) entry.Path = FolderOfFile(entry.Path, {"Bookmarks", "AccountBookmarks"});
    const TStoreEntry& kept = FEntries.emplace_back(std::move(entry));
    // Pictures and progress as the family's rows have them (an exported file: the Netscape file's
    // pictures, its own progress key); the family's switch leaves a store the user named by hand
    // alone.
    const TSourceRow& like = *FindSourceRow(html ? "Navigator Bookmarks" : firefox ? "Mozilla Firefox" : "Google Chrome");
    FRows.push_back({kept.Caption.c_str(), html ? TSourceFamily::ExportedFile : like.Family, false, TDataRoot::Given,
                     kept.Path.c_str(), kept.Executable.c_str(), false, "", "", like.Picture, TSourceSwitch::None,
                     html ? TProgressKey::Exported : like.Progress});
}
