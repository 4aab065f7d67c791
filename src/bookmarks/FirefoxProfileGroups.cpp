// Firefox's profile groups read from their databases, copied first as places.sqlite is.
#include "bookmarks/FirefoxProfileGroups.h"

#include <new>

#include "bookmarks/FolderSet.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/StoreCopy.h"
#include "bookmarks/TextDecoding.h"
#include "platform/ascii.h"
#include "platform/files.h"

namespace firefox {
namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A drive's ("C:\..."), a network share's ("\\server\...") or, where paths are written with
// '/', a rooted one.
bool IsFullPath(std::string_view path) {
    if (path.size() >= 3 && ascii::Lower(path[0]) >= 'a' && ascii::Lower(path[0]) <= 'z' && path[1] == ':' &&
        IsSeparator(path[2]))
        return true;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
    return platform::kPathDelim == '/' && !path.empty() && path[0] == '/';
}

bool ReadGroup(TSqliteDatabase& db, const std::string& iniFolder, std::vector<Profile>& profiles) {
    if (!db.PlainColumns("Profiles", {"id", "name", "path"})) return false;
    TSqliteQuery rows(db, "SELECT name, path FROM Profiles ORDER BY id");
    TFolderSet seen;
    while (rows.Next()) {
        const std::string folder = GroupProfileFolder(rows.Text(1), iniFolder);
        if (folder.empty() || !seen.Add(folder)) continue;
        profiles.push_back({ToProcessText(rows.Text(0), TextEncoding::Utf8), folder, {}});
    }
    return !rows.Failed();
}
}  // namespace

bool StoreIdIsUsable(std::string_view storeId) {
    if (storeId.empty()) return false;
    for (char c : storeId) {
        const char l = ascii::Lower(c);
        if (!((l >= 'a' && l <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    }
    const std::string lower = ascii::Lowered(storeId);
    for (const char* device : {"con", "prn", "aux", "nul"})
        if (lower == device) return false;
    const bool numbered = lower.size() == 4 && lower[3] >= '0' && lower[3] <= '9';
    return !(numbered && (lower.compare(0, 3, "com") == 0 || lower.compare(0, 3, "lpt") == 0));
}

std::string GroupDatabasePath(const std::string& iniFolder, std::string_view storeId) {
    if (!StoreIdIsUsable(storeId)) return std::string();
    return iniFolder + platform::kPathDelim + "Profile Groups" + platform::kPathDelim + std::string(storeId) + ".sqlite";
}

std::string GroupProfileFolder(std::string_view path, const std::string& iniFolder) {
    // A trailing separator could not stand before the closing quote of --profile "<path>".
    while (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
    if (path.empty()) return std::string();
    if (IsFullPath(path)) return PathIsUsable(path, false) ? std::string(path) : std::string();
    if (IsSeparator(path[0]) || !PathIsUsable(path, true)) return std::string();
    std::string folder = iniFolder + platform::kPathDelim + std::string(path);
    for (size_t i = iniFolder.size(); i < folder.size(); ++i)
        if (IsSeparator(folder[i])) folder[i] = platform::kPathDelim;
    return folder;
}

std::vector<Profile> ReadProfileGroup(const std::string& database, const std::string& iniFolder,
                                      const TReadInputs& inputs, const std::atomic<bool>* stop) {
    std::vector<Profile> profiles;
    const TStoreCopy copy(database, stop, inputs);
    if (copy.Path().empty()) return profiles;
    TSqliteDatabase db;
    db.StopWhen(stop);
    bool read = false;
    try {
        read = db.OpenReadOnly(copy.Path()) && ReadGroup(db, iniFolder, profiles);
    } catch (const std::bad_alloc&) {
        read = false;  // a group too large for the memory left cannot be read now
    }
    if (!read) profiles.clear();
    return profiles;
}

}  // namespace firefox
