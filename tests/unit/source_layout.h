// A machine with one browser of the source table installed as its installer would leave it: its
// data folder holding one small store, its executable in its first install folder (or, for a
// row without one, registered under App Paths). Shared by the table test and its Wine half.
#pragma once
#include <sqlite3.h>

#include <string>
#include <utility>

#include "browser_stores_support.h"
#include "bookmarks/SourceTable.h"

namespace sourcelayout {
using platform::RootKey;

inline const char kVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
inline std::string AppPathsKey(const std::string& file) { return std::string(kVersion) + "\\App Paths\\" + file; }

// What a row's install gives: the executable, the profile a link of its store names and the link.
struct TInstalled {
    std::string exe, profile;
    std::string url = "http://row.example/a?b=1&c=2";
};

// The shell folders and both program folders pointed at fresh folders, every App Paths entry of
// the table's file names removed; all put back afterwards.
struct TMachine : storetest::TStoreHarness {
    TMachine() {
        programs = Folder(testenv::TempDir(), "P");
        programs86 = Folder(testenv::TempDir(), "X");
        for (const char* name : kProgramValues) old.emplace_back(name, testenv::ReadRegString(RootKey::LocalMachine, kVersion, name));
        ClearAppPaths();
        // Again: on the portable backend removing a key may empty its whole registry.
        testenv::SetRegString(RootKey::CurrentUser, storetest::kShellFolders, "Local AppData", local);
        testenv::SetRegString(RootKey::CurrentUser, storetest::kShellFolders, "AppData", roaming);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramW6432Dir", programs);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir", programs);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir (x86)", programs86);
    }
    ~TMachine() {
        ClearAppPaths();
        for (const auto& [name, value] : old) {
            if (value.empty()) testenv::DeleteRegValue(RootKey::LocalMachine, kVersion, name);
            else testenv::SetRegString(RootKey::LocalMachine, kVersion, name, value);
        }
    }
    static void ClearAppPaths() {
        for (const TSourceRow& row : SourceRows())
            if (*row.Executable)
                for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
                    testenv::DeleteRegTree(root, AppPathsKey(row.Executable));
    }

    // Lays the row out; 'exeContent' is what its executable file holds.
    TInstalled Install(const TSourceRow& row, const std::string& exeContent = "MZ") {
        TInstalled done;
        const std::string data = FirstDataFolder(row);
        if (row.Family == TSourceFamily::Firefox) {
            done.profile = "Row Profile";
            Folder(data, "Profiles/row.default");
            testenv::WriteFile(testenv::Join(data, "profiles.ini"),
                               "[Profile0]\r\nName=Row Profile\r\nIsRelative=1\r\nPath=Profiles/row.default\r\n");
            Places(testenv::Join(testenv::Join(testenv::Join(data, "Profiles"), "row.default"), "places.sqlite"), done.url);
        } else if (row.OneProfileFolder) {
            testenv::WriteFile(testenv::Join(data, "Bookmarks"), ChromiumBookmarks(done.url));
        } else {
            done.profile = "Profile 1";
            testenv::WriteFile(testenv::Join(data, "Local State"),
                               R"({"profile":{"info_cache":{"Profile 1":{"name":"Row"}}}})");
            testenv::WriteFile(testenv::Join(Folder(data, "Profile 1"), "Bookmarks"), ChromiumBookmarks(done.url));
        }
        done.exe = PlaceExecutable(row, exeContent);
        return done;
    }

    std::string FirstDataFolder(const TSourceRow& row) {
        std::string first(row.DataFolders, std::string_view(row.DataFolders).find(';') == std::string_view::npos
                                               ? std::string_view(row.DataFolders).size()
                                               : std::string_view(row.DataFolders).find(';'));
        for (char& c : first)
            if (c == '|') c = '/';
        return Folder(row.Root == TDataRoot::LocalAppData ? local : roaming, first);
    }

    std::string PlaceExecutable(const TSourceRow& row, const std::string& content) {
        std::string path;
        if (*row.InstallBases) {
            const char code = row.InstallBases[0];
            std::string below = row.InstallBelow;
            for (char& c : below)
                if (c == '|') c = '/';
            path = testenv::Join(Folder(code == 'L' ? local : code == 'P' ? programs : programs86, below), row.Executable);
        } else {
            path = testenv::Join(Folder(testenv::TempDir(), "unpacked"), row.Executable);
            testenv::SetRegString(RootKey::CurrentUser, AppPathsKey(row.Executable), "", path);
        }
        testenv::WriteFile(path, content);
        return path;
    }

    static std::string ChromiumBookmarks(const std::string& url) {
        return R"({"roots":{"bookmark_bar":{"children":[{"name":"Row Link","type":"url","url":")" + url +
               R"("}],"name":"Bar","type":"folder"}},"version":1})";
    }
    static void Places(const std::string& path, const std::string& url) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string sql =
            "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);"
            "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,"
            " position INTEGER, title LONGVARCHAR, guid TEXT);"
            "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'),"
            " (2, 2, NULL, 1, 0, 'toolbar', 'toolbar_____'), (3, 1, 3, 2, 0, 'Row Link', 'g3');"
            "INSERT INTO moz_places VALUES (3, '" + url + "', NULL);";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    static constexpr const char* kProgramValues[] = {"ProgramW6432Dir", "ProgramFilesDir", "ProgramFilesDir (x86)"};
    std::string programs, programs86;
    std::vector<std::pair<std::string, std::string>> old;
};

// The rows whose links open in their own browser, for a parameterised test.
inline std::vector<const TSourceRow*> BrowserRows() {
    std::vector<const TSourceRow*> rows;
    for (const TSourceRow& row : SourceRows())
        if (IsBrowserFamily(row.Family)) rows.push_back(&row);
    return rows;
}
inline std::string TestName(const TSourceRow* row) {
    std::string name;
    for (const char* c = row->Caption; *c; ++c)
        if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')) name += *c;
    return name;
}

}  // namespace sourcelayout
