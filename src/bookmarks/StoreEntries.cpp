// The "Stores" lines.
#include "bookmarks/StoreEntries.h"

#include <string_view>

#include "platform/ascii.h"

namespace {
// A full path to an ".exe": a drive's or a share's.
bool NamesExecutable(std::string_view field) {
    const char drive = ascii::Lower(field.empty() ? ' ' : field[0]);
    const bool full = (field.size() > 2 && drive >= 'a' && drive <= 'z' && field[1] == ':') ||
                      field.substr(0, 2) == "\\\\";
    return full && field.size() > 4 && ascii::EqualNoCase(field.substr(field.size() - 4), ".exe");
}
}  // namespace

std::optional<TStoreEntry> ParseStoreEntry(const std::string& key, const std::string& value) {
    const std::string_view caption = ascii::TrimBlanks(key), all(value);
    const size_t comma = all.find(',');
    if (caption.empty() || comma == std::string_view::npos) return std::nullopt;
    const std::string_view kind = ascii::TrimBlanks(all.substr(0, comma));
    TStoreEntry entry{std::string(caption), TStoreKind::Chromium, {}, {}};
    if (ascii::EqualNoCase(kind, "firefox")) entry.Kind = TStoreKind::Firefox;
    else if (!ascii::EqualNoCase(kind, "chromium")) return std::nullopt;
    std::string_view path = all.substr(comma + 1);
    for (size_t at = path.find(','); at != std::string_view::npos; at = path.find(',', at + 1)) {
        if (!NamesExecutable(ascii::TrimBlanks(path.substr(at + 1)))) continue;
        entry.Executable = std::string(ascii::TrimBlanks(path.substr(at + 1)));
        path = path.substr(0, at);
        break;
    }
    entry.Path = std::string(ascii::TrimBlanks(path));
    if (entry.Path.empty()) return std::nullopt;
    return entry;
}
