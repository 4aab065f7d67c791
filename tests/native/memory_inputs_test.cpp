// Every reader family read from a machine held in memory: nothing of the real machine is asked,
// and the tree is the one the same files on disk give.
#include <gtest/gtest.h>

#include <string>

#include "../unit/icon_store_support.h"
#include "TestEnv.h"
#include "controls/Bookmarks.h"
#include "MemoryInputs.h"
#include "platform/platform.h"

namespace {
// A root that is on no disk: a read that went past the inputs would find nothing there.
const std::string kRoot = "/quorvel-memory-machine";

std::string Tree(const TBookmarkNode& root) {
    std::string out;
    ForEachNode(root, [&](const TBookmarkNode& item, int depth) {
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + std::string(item.Caption()) +
               (item.Address().empty() ? "" : " -> " + std::string(item.Address())) + "\n";
    });
    return out;
}

// A Firefox places database with one toolbar link, as its bytes.
std::string PlacesBytes() {
    const std::string path = testenv::Join(testenv::TempDir(), "places.sqlite");
    {
        icontest::TStoreFile places(path);
        places.Exec("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
                    "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
                    " position INTEGER, title LONGVARCHAR, guid TEXT);"
                    "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'),"
                    " (2, 2, NULL, 1, 0, 'toolbar', 'toolbar_____'), (3, 1, 10, 2, 0, 'Fox link', 'g3');"
                    "INSERT INTO moz_places VALUES (10, 'http://fox/');");
    }
    std::string bytes = testenv::ReadFile(path);
    testenv::RemoveFile(path);
    return bytes;
}

struct Source {
    const char* name;
    void (*lay)(TMemoryInputs& machine);  // lays the source out in the machine
    const char* tree;                     // the menu it gives
};

const Source kSources[] = {
    {"Favorites",
     [](TMemoryInputs& m) {
         m.ShellFolders["Favorites"] = kRoot + "/Favorites";
         m.AddFile(kRoot + "/Favorites/News/Paper.url", "[InternetShortcut]\r\nURL=http://paper/\r\n");
         m.AddFile(kRoot + "/Favorites/Home.url", "[InternetShortcut]\r\nURL=http://home/\r\n");
     },
     "MS IE Favorites\n  News\n    Paper -> http://paper/\n  Home -> http://home/\n"},
    {"Navigator file",
     [](TMemoryInputs& m) {
         m.Navigator = kRoot + "/nav/bookmark.htm";
         m.AddFile(m.Navigator, "<DL><p>\r\n<DT><A HREF=\"http://nav/\">Nav link</A>\r\n</DL><p>\r\n");
     },
     "Navigator Bookmarks\n  Nav link -> http://nav/\n"},
    {"Communicator users",
     [](TMemoryInputs& m) {
         m.Users = std::vector<TReadInputs::TUser>{{"Amy", kRoot + "/amy"}};
         m.AddFile(kRoot + "/amy/bookmark.htm", "<DT><A HREF=\"http://amy/\">Amy link</A>\r\n");
     },
     "Communicator Users Bookmarks\n  Amy\n    Amy link -> http://amy/\n"},
    {"Opera hotlist",
     [](TMemoryInputs& m) {
         m.AddFile(m.Windows + "/opera.ini", "[User Prefs]\r\nHot List File Ver2=" + kRoot + "/opera/hotlist.adr\r\n");
         m.AddFile(kRoot + "/opera/hotlist.adr", "Opera Hotlist version 2.0\r\n\r\n#URL\r\n\tNAME=Opera link\r\n"
                                                 "\tURL=http://opera/\r\n");
     },
     "Opera HotList\n  Opera link -> http://opera/\n"},
    {"Chromium family",
     [](TMemoryInputs& m) {
         m.ShellFolders["Local AppData"] = kRoot + "/Local";
         const std::string data = kRoot + "/Local/Google/Chrome/User Data";
         m.AddFile(data + "/Local State", R"({"profile":{"info_cache":{"Default":{"name":"Person 1"}}}})");
         m.AddFile(data + "/Default/Bookmarks",
                   R"({"roots":{"bookmark_bar":{"name":"Bookmarks bar","children":[)"
                   R"({"type":"url","name":"Chrome link","url":"http://chrome/"}]}}})");
     },
     "Google Chrome\n  Bookmarks bar\n    Chrome link -> http://chrome/\n"},
    {"Firefox family",
     [](TMemoryInputs& m) {
         m.ShellFolders["AppData"] = kRoot + "/Roaming";
         const std::string data = kRoot + "/Roaming/Mozilla/Firefox";
         m.AddFile(data + "/profiles.ini", "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/p\r\n");
         m.AddFile(data + "/Profiles/p/places.sqlite", PlacesBytes());
     },
     "Mozilla Firefox\n  Bookmarks Toolbar\n    Fox link -> http://fox/\n"},
};

TEST(MemoryInputs, EachReaderFamilyReadsItsSourceFromMemory) {
    ASSERT_FALSE(platform::DirectoryExists(kRoot));
    for (const Source& source : kSources) {
        TMemoryInputs machine;
        machine.Windows = kRoot + "/Windows";
        machine.AddFolder(machine.Windows);
        source.lay(machine);
        TMenuItem menu;
        TBookmarks bookmarks(nullptr);
        bookmarks.Inputs = &machine;
        bookmarks.SetMenu(&menu);
        bookmarks.Reload();
        EXPECT_EQ(Tree(bookmarks.Tree().Root()), source.tree) << source.name;
        EXPECT_FALSE(bookmarks.ReadIncomplete) << source.name;
        // What the read watches is stamped as the inputs tell, not as the disk does.
        for (const TReadSpot& spot : bookmarks.ReadSpots)
            if (!spot.file.empty() && machine.FileExists(spot.file)) {
                EXPECT_EQ(spot.stamp, machine.StampOf(spot.file)) << source.name << " " << spot.file;
            }
    }
}

// The menu's overflow rule takes the metrics the inputs give.
TEST(MemoryInputs, TheMetricsComeFromTheInputs) {
    TMemoryInputs machine;
    machine.MenuRow = 20;
    machine.ScreenHeight = 140;  // 140 / 20 - 4 = 3 entries a level
    machine.ShellFolders["Favorites"] = kRoot + "/Favorites";
    for (const char* name : {"A", "B", "C"}) machine.AddFile(kRoot + "/Favorites/" + name + ".url", "[InternetShortcut]\r\nURL=http://x/\r\n");
    TMenuItem menu;
    TBookmarks bookmarks(nullptr);
    bookmarks.Inputs = &machine;
    bookmarks.SetMenu(&menu);
    bookmarks.Reload();
    EXPECT_EQ(bookmarks.MaxMenuItems, 3);
    EXPECT_EQ(Tree(bookmarks.Tree().Root()), "MS IE Favorites\n  A -> http://x/\n  B -> http://x/\n  >>\n    C -> http://x/\n");
}
}  // namespace
