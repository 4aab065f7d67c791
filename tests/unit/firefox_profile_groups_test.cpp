// Firefox's profile groups: the StoreID that names a group's file, the folders its database
// lists, and a group read through the Firefox reader from a real database, each of its
// profiles opened by its folder in the channel of the profile heading it.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "browser_stores_support.h"
#include "bookmarks/FirefoxProfileGroups.h"
#include "bookmarks/FirefoxProfileList.h"
#include "bookmarks/StoreEntries.h"

using storetest::TStoreHarness;

namespace {
// How a link of the profile opens and is named: its origin less the folder it was read from.
TBrowserOrigin Shown(TBrowserOrigin origin) {
    origin.Folder.clear();
    return origin;
}

const TSourceRow* FirefoxRow() { return FindSourceRow("Mozilla Firefox"); }


TEST(FirefoxProfileGroups, StoreIdsThatArePlainFileNamesOnly) {
    for (const char* id : {"12345678", "bishbashbosh", "a-b_C9", "com10", "conx", "LPT"})
        EXPECT_TRUE(firefox::StoreIdIsUsable(id)) << id;
    for (const char* id : {"", ".", "..", "..\\grp", "../grp", "a/b", "a\\b", "C:grp", "grp:stream", "a.b", "a b", "grp\n",
                           "%APPDATA%", "CON", "nul", "Aux", "prn", "COM1", "lpt9", "grp*", "\xC3\xA9"})
        EXPECT_FALSE(firefox::StoreIdIsUsable(id)) << id;
    const std::string d(1, platform::kPathDelim);
    EXPECT_EQ(firefox::GroupDatabasePath("F", "ab12"), "F" + d + "Profile Groups" + d + "ab12.sqlite");
    EXPECT_EQ(firefox::GroupDatabasePath("F", "..\\ab12"), "");
}

TEST(FirefoxProfileGroups, ListedFoldersStayBelowTheFolderOrAreFull) {
    const std::string d(1, platform::kPathDelim);
    struct Case { const char* path; std::string folder; } cases[] = {
        {"Profiles/a.Profile 1", "F" + d + "Profiles" + d + "a.Profile 1"},
        {"Profiles\\b\\", "F" + d + "Profiles" + d + "b"},  // no backslash before the closing quote
        {"a..b/c..", "F" + d + "a..b" + d + "c.."},
        {"C:\\Other\\p", "C:\\Other\\p"},
        {"D:/Other/p/", "D:/Other/p"},
        {"\\\\server\\share\\p", "\\\\server\\share\\p"},
        {"../outside", ""},
        {"Profiles/../../x", ""},
        {"..", ""},
        {"p:stream", ""},
        {"C:\\p:stream", ""},
        {"\\rooted", ""},  // the current drive's: no folder of its own
        {"", ""},
        {"\\", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(firefox::GroupProfileFolder(c.path, "F"), c.folder) << c.path;
    EXPECT_EQ(firefox::GroupProfileFolder("/abs/p", "F"), platform::kPathDelim == '/' ? "/abs/p" : "");
}

using storetest::ExecSql;

// A places database whose toolbar holds one link.
std::string OneLink(const std::string& url) {
    return "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
           "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
           " position INTEGER, title LONGVARCHAR, guid TEXT);"
           "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(2,2,NULL,1,0,'toolbar','toolbar_____');"
           "INSERT INTO moz_places VALUES (10,'" + url + "');"
           "INSERT INTO moz_bookmarks VALUES (10,1,10,2,0,'link','g10');";
}

// The group table as Firefox declares it.
constexpr char kGroupTable[] =
    "CREATE TABLE Profiles (id INTEGER NOT NULL, path TEXT NOT NULL UNIQUE, name TEXT NOT NULL, avatar TEXT NOT NULL,"
    " themeId TEXT NOT NULL, themeFg TEXT NOT NULL, themeBg TEXT NOT NULL, PRIMARY KEY(id));";
std::string GroupRow(int id, const std::string& path, const std::string& name) {
    return "INSERT INTO Profiles VALUES (" + std::to_string(id) + ", '" + path + "', '" + name + "', 'book', 'default', '', '');";
}

struct TGroups : TStoreHarness {
    TGroups() {
        ini = Folder(roaming, "Mozilla/Firefox");
        groups = Folder(ini, "Profile Groups");
    }
    // A profile folder with one link, 'where' relative to the Firefox folder.
    std::string Places(const std::string& where, const std::string& url) {
        const std::string folder = Folder(ini, where);
        ExecSql(testenv::Join(folder, "places.sqlite"), OneLink(url));
        return folder;
    }
    void Ini(const std::string& text) { testenv::WriteFile(testenv::Join(ini, "profiles.ini"), text); }
    std::string Read() {
        Step(&TSourceReader::ReadFirefoxBookmarks);
        EXPECT_TRUE(TempIsEmpty());  // the copies are gone
        return Tree();
    }
    // The origin of the link of profile item 'p' (of two or more).
    const TBrowserOrigin* OriginAt(int p) {
        if (Menu.Count() != 1 || Menu.Items(0)->Count() <= p) return nullptr;
        const TBookmarkNode& link = *Menu.Items(0)->Items(p)->Items(0)->Items(0);
        return Builder.OriginOf(link);
    }
    std::string ini, groups;
};

constexpr char kHead[] = "[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\nName=default-nightly\r\nIsRelative=1\r\n"
                         "Path=Profiles/h.default-nightly\r\nStoreID=grp1\r\n\r\n"
                         "[Profile1]\r\nName=Plain\r\nIsRelative=1\r\nPath=Profiles/plain\r\n\r\n"
                         "[Install6F193CCC56814779]\r\nDefault=Profiles/h.default-nightly\r\nLocked=1\r\n";

TEST(FirefoxProfileGroups, AGroupsProfilesAreReadAndOpenByTheirFolder) {
    TGroups h;
    const std::string head = h.Places("Profiles/h.default-nightly", "http://head/");
    const std::string work = h.Places("Profiles/w.Work", "http://office.example/");
    h.Places("Profiles/plain", "http://plain/");
    h.Places("outside", "http://outside/");
    const std::string far = TStoreHarness::Folder(h.local, "Far/f");
    ExecSql(testenv::Join(far, "places.sqlite"), OneLink("http://far/"));
    h.Ini(kHead);
    // In id order whatever the rows' order; one that climbs out of the folder, one the file
    // lists itself and one listed twice are not the group's to read.
    const std::string group = testenv::Join(h.groups, "grp1.sqlite");
    ExecSql(group, std::string(kGroupTable) + GroupRow(3, "Profiles/w.Work", "Work \xC3\xA9t\xC3\xA9") +
                    GroupRow(1, "Profiles/h.default-nightly", "Original profile") + GroupRow(2, "../outside", "Outside") +
                    GroupRow(4, "Profiles/plain", "Plain again") + GroupRow(5, far, "Far") +
                    GroupRow(6, "Profiles\\w.Work\\", "Work again"));
    const std::string before = testenv::ReadFile(group);
    EXPECT_EQ(h.Read(), "Mozilla Firefox #3\n"
                        "  Original profile #4\n    Bookmarks Toolbar #4\n      link #13 -> http://head/\n"
                        "  Work \xC3\xA9t\xC3\xA9 #4\n    Bookmarks Toolbar #4\n      link #13 -> http://office.example/\n"
                        "  Far #4\n    Bookmarks Toolbar #4\n      link #13 -> http://far/\n"
                        "  Plain #4\n    Bookmarks Toolbar #4\n      link #13 -> http://plain/\n");
    EXPECT_EQ(testenv::ReadFile(group), before);
    // The group's profiles open by folder in the channel of the profile heading the group; the
    // file's own by Name, in the channel its names give.
    // Each named as the menu names it, for the rows that show where a link was read.
    const TBrowserOrigin expected[] = {
        {FirefoxRow(), head, {}, true, TFirefoxChannel::Nightly, {}, "Original profile"},
        {FirefoxRow(), work, {}, true, TFirefoxChannel::Nightly, {}, "Work \xC3\xA9t\xC3\xA9"},
        {FirefoxRow(), far, {}, true, TFirefoxChannel::Nightly, {}, "Far"},
        {FirefoxRow(), "Plain", {}, false, TFirefoxChannel::Release, {}, "Plain"}};
    for (int p = 0; p < 4; ++p) {
        const TBrowserOrigin* origin = h.OriginAt(p);
        ASSERT_NE(origin, nullptr) << p;
        EXPECT_TRUE(Shown(*origin) == expected[p]) << p << ": " << origin->Profile;
    }
    // A change of the group's file is a change of the profiles to read.
    bool watched = false;
    for (const TReadSpot& spot : h.Outcome.Spots) watched = watched || spot.file == group;
    EXPECT_TRUE(watched);
}

TEST(FirefoxProfileGroups, AHeadTheGroupDoesNotListComesFirstByItsName) {
    TGroups h;
    h.Places("Profiles/h.default-nightly", "http://head/");
    const std::string work = h.Places("Profiles/w.Work", "http://office.example/");
    h.Ini(kHead);
    ExecSql(testenv::Join(h.groups, "grp1.sqlite"), std::string(kGroupTable) + GroupRow(1, "Profiles/w.Work", "Work"));
    EXPECT_EQ(h.Read(), "Mozilla Firefox #3\n"
                        "  default-nightly #4\n    Bookmarks Toolbar #4\n      link #13 -> http://head/\n"
                        "  Work #4\n    Bookmarks Toolbar #4\n      link #13 -> http://office.example/\n");
    ASSERT_NE(h.OriginAt(0), nullptr);
    EXPECT_TRUE(Shown(*h.OriginAt(0)) == (TBrowserOrigin{FirefoxRow(), "default-nightly", {}, false, TFirefoxChannel::Nightly, {}, "default-nightly"}));
    ASSERT_NE(h.OriginAt(1), nullptr);
    EXPECT_TRUE(Shown(*h.OriginAt(1)) == (TBrowserOrigin{FirefoxRow(), work, {}, true, TFirefoxChannel::Nightly, {}, "Work"}));
}

// The machine's own files, with a count of the private copies made of each.
struct TCountingInputs : TReadInputs {
    bool CopyFile(const std::string& from, const std::string& to, const std::function<bool()>& goOn) const override {
        ++copies[from];
        return TReadInputs::CopyFile(from, to, goOn);
    }
    mutable std::map<std::string, int> copies;
};

// Several profiles of the file naming one StoreID share one group: it is copied and read once,
// each of its profiles still taken where the file lists it.
TEST(FirefoxProfileGroups, AGroupThatSeveralProfilesNameIsReadOnce) {
    TGroups h;
    const std::string group = testenv::Join(h.groups, "grp1.sqlite");
    ExecSql(group, std::string(kGroupTable) + GroupRow(1, "Profiles/a", "A") + GroupRow(2, "Profiles/d", "D") +
                       GroupRow(3, "Profiles/B", "B") + GroupRow(4, "Profiles/e", "E"));
    const std::string text = "[Profile0]\r\nName=a\r\nIsRelative=1\r\nPath=Profiles/a\r\nStoreID=grp1\r\n"
                             "[Profile1]\r\nName=c\r\nIsRelative=1\r\nPath=Profiles/c\r\n"
                             "[Profile2]\r\nName=b\r\nIsRelative=1\r\nPath=Profiles/b\r\nStoreID=grp1\r\n"
                             "[Profile3]\r\nName=x\r\nIsRelative=1\r\nPath=Profiles/x\r\nStoreID=grp1\r\n";
    TCountingInputs inputs;
    const firefox::ProfileList list = firefox::ListProfiles(*FirefoxRow(), text, h.ini, nullptr, inputs);
    EXPECT_EQ(inputs.copies[group], 1);
    EXPECT_EQ(list.groupDatabases, std::vector<std::string>{group});
    auto in = [&](const char* name) { return testenv::Join(testenv::Join(h.ini, "Profiles"), name); };
    // The group's "Profiles/B" is the file's "Profiles/b": taken where the file lists b, as the
    // group has it.
    const struct { const char* name; std::string folder; bool byFolder; } expected[] = {
        {"A", in("a"), true}, {"D", in("d"), true}, {"E", in("e"), true},
        {"c", in("c"), false}, {"B", in("B"), true}, {"x", in("x"), false},
    };
    ASSERT_EQ(list.profiles.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& [profile, origin] = list.profiles[i];
        EXPECT_EQ(profile.displayName, expected[i].name) << i;
        EXPECT_EQ(profile.folder, expected[i].folder) << i;
        const TBrowserOrigin opens{FirefoxRow(), expected[i].byFolder ? expected[i].folder : expected[i].name, {},
                                   expected[i].byFolder, TFirefoxChannel::Release};
        EXPECT_TRUE(origin == opens) << i << ": " << origin.Profile;
    }
}

// The profiles.ini of a store the user named is not the one Firefox looks Names up in: the head
// the group leaves out opens by its folder as the group's own do.
TEST(FirefoxProfileGroups, AStoreTheUserNamedOpensEachProfileByItsFolder) {
    TGroups h;
    ExecSql(testenv::Join(h.groups, "grp1.sqlite"), std::string(kGroupTable) + GroupRow(1, "Profiles/w.Work", "Work"));
    TStoreRows stores;
    stores.Add({"Portable Firefox", TStoreKind::Firefox, h.ini, ""});
    const TSourceRow& row = stores.Rows().front();
    const firefox::ProfileList list = firefox::ListProfiles(row, kHead, h.ini);
    ASSERT_EQ(list.profiles.size(), 3u);
    for (const auto& [profile, origin] : list.profiles)
        EXPECT_TRUE(origin == (TBrowserOrigin{&row, profile.folder, {}, true, TFirefoxChannel::Release})) << origin.Profile;
}

// A group that cannot be read, or whose StoreID names no plain file, adds none of its profiles;
// the profile heading it is read as any other, by its Name.
TEST(FirefoxProfileGroups, AGroupThatCannotBeReadLeavesItsHead) {
    struct Case { const char* name; const char* storeId; const char* file; std::string content; } cases[] = {
        {"no file", "grp1", nullptr, ""},
        {"not SQLite", "grp1", "Profile Groups/grp1.sqlite", "not a database"},
        {"no Profiles table", "grp1", "Profile Groups/grp1.sqlite", "CREATE TABLE Other (id INTEGER);"},
        {"no path column", "grp1", "Profile Groups/grp1.sqlite",
         "CREATE TABLE Profiles (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO Profiles VALUES (1, 'Work');"},
        {"a view", "grp1", "Profile Groups/grp1.sqlite",
         "CREATE TABLE t (id INTEGER, name TEXT, path TEXT); INSERT INTO t VALUES (1, 'Work', 'Profiles/w.Work');"
         "CREATE VIEW Profiles AS SELECT * FROM t;"},
        {"a StoreID that climbs out", "../grp1", "grp1.sqlite", "group"},
        {"a StoreID with a separator", "x\\..\\..\\grp1", "grp1.sqlite", "group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGroups h;
        h.Places("Profiles/h.default-release", "http://head/");
        h.Places("Profiles/w.Work", "http://office.example/");
        h.Places("Profiles/plain", "http://plain/");
        h.Ini(std::string("[Profile0]\r\nName=default-release\r\nIsRelative=1\r\nPath=Profiles/h.default-release\r\nStoreID=") +
              c.storeId + "\r\n[Profile1]\r\nName=Plain\r\nIsRelative=1\r\nPath=Profiles/plain\r\n");
        if (c.file) {
            const std::string path = testenv::Join(h.ini, c.file);
            if (c.content == "group")
                ExecSql(path, std::string(kGroupTable) + GroupRow(1, "Profiles/w.Work", "Work"));
            else if (c.content.rfind("CREATE", 0) == 0)
                ExecSql(path, c.content);
            else
                testenv::WriteFile(path, c.content);
        }
        EXPECT_EQ(h.Read(), "Mozilla Firefox #3\n  default-release #4\n    Bookmarks Toolbar #4\n      link #13 -> http://head/\n"
                            "  Plain #4\n    Bookmarks Toolbar #4\n      link #13 -> http://plain/\n");
        ASSERT_NE(h.OriginAt(0), nullptr);
        EXPECT_TRUE(Shown(*h.OriginAt(0)) == (TBrowserOrigin{FirefoxRow(), "default-release", {}, false, TFirefoxChannel::Release, {}, "default-release"}));
    }
}

}  // namespace
