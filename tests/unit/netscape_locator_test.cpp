// ReadNavigatorBookmarks and ReadCommunicatorBookmarks, against real registry keys
// and a real "nsreg.dat" in the Windows directory under Wine, and the portable backend natively.
// Under Wine the registry and C:\windows are shared with other tests: the keys used here
// (HKCU ...\Bookmark List, HKLM ...\Users) belong to these tests alone and are deleted after
// each test, and whatever "nsreg.dat" was in the Windows directory is put back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "TestEnv.h"
#include "netscape_test_support.h"
#include "platform/platform.h"

using readertest::CrLf;
using readertest::THarness;
using platform::RootKey;
using namespace std::string_literals;

namespace {

const char kNavigatorKey[] = "Software\\Netscape\\Netscape Navigator\\Bookmark List";
const char kUsersKey[] = "Software\\Netscape\\Netscape Navigator\\Users";
const char* const kParents[] = {"Software\\Netscape\\Netscape Navigator", "Software\\Netscape"};

std::string Bookmarks(const std::string& title, const std::string& url) {
    return CrLf({"<!DOCTYPE NETSCAPE-Bookmark-file-1>", "<TITLE>Bookmarks</TITLE>", "<DL><p>",
                 "    <DT><A HREF=\"" + url + "\" ADD_DATE=\"1\">" + title + "</A>", "</DL><p>"});
}

bool KeyExists(RootKey root, const std::string& path) {
    platform::RegistryKey key;
    return platform::OpenKey(root, path, key);
}

class Locator : public ::testing::Test {
protected:
    void SetUp() override {
        for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
            for (size_t i = 0; i < 2; ++i) parentExisted[root == RootKey::LocalMachine][i] = KeyExists(root, kParents[i]);
        ClearKeys();
        windowsDir = testenv::UseFreshWindowsDir();
        nsreg = testenv::Join(windowsDir, "nsreg.dat");
        hadNsreg = platform::FileExists(nsreg);
        if (hadNsreg) savedNsreg = testenv::ReadFile(nsreg);
        testenv::RemoveFile(nsreg);
        // A folder of this run alone: under Wine the temporary folders of earlier runs stay,
        // and a process id used again would find their profiles.
        base = testenv::Join(testenv::TempDir(),
                             "run" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        testenv::MakeDir(base);
    }
    void TearDown() override {
        ClearKeys();
        // Parent keys this test created are removed again when nothing else lives in them.
        for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
            for (size_t i = 0; i < 2; ++i) {
                if (parentExisted[root == RootKey::LocalMachine][i]) continue;
                platform::RegistryKey key;
                if (platform::OpenKey(root, kParents[i], key) && platform::SubkeyNames(key).empty()) {
                    key.Close();
                    testenv::DeleteRegTree(root, kParents[i]);
                }
            }
        if (hadNsreg) testenv::WriteFile(nsreg, savedNsreg);
        else testenv::RemoveFile(nsreg);
    }
    static void ClearKeys() {
        testenv::DeleteRegTree(RootKey::CurrentUser, kNavigatorKey);
        testenv::DeleteRegTree(RootKey::LocalMachine, kUsersKey);
    }

    // A profile directory whose last "\"-element is 'leaf', with a "bookmark.htm" holding
    // 'content' (none when 'content' is null). Natively the element is one POSIX folder whose
    // name holds the "\", so the caption rule sees the same element on both backends.
    std::string MakeProfile(const std::string& leaf, const char* content) {
        std::string dir;
        if (testenv::IsWine()) {
            testenv::MakeDir(testenv::Join(base, "Profiles"));
            dir = testenv::Join(testenv::Join(base, "Profiles"), leaf);
        } else {
            dir = base + "/Profiles\\" + leaf;
        }
        testenv::MakeDir(dir);
        if (content) testenv::WriteFile(testenv::Join(dir, "bookmark.htm"), content);
        return dir;
    }
    void AddUser(const std::string& name, const std::string& dirRoot) {
        testenv::SetRegString(RootKey::LocalMachine, std::string(kUsersKey) + "\\" + name, "DirRoot", dirRoot);
    }
    // "nsreg.dat" in the shape Netscape writes it: binary records mixing names and values.
    void WriteNsreg(const std::vector<std::string>& values) {
        std::string data = "\x76\x44\x11\x00\x02\x00\x00\x00\x80\x00\x00\x00"s + "Users\0Common\0"s;
        for (const std::string& v : values)
            data += "\x12\x00\x00\x00ProfileLocation\0\0"s + v + "\0\x01\x00\x00\x00migrated\0yes\0"s;
        testenv::WriteFile(nsreg, data);
    }
    // Both readers in one step; 'leftOpen' tells whether the bookmark file was left open.
    void Read(bool* leftOpen = nullptr) {
        h.Step([&](TSourceReader& r) {
            r.ReadNavigatorBookmarks();
            r.ReadCommunicatorBookmarks();
            if (leftOpen) *leftOpen = r.BookmarkFile.IsOpen();
        });
    }

    THarness h;
    std::string windowsDir, nsreg, savedNsreg, base;
    bool hadNsreg = false;
    bool parentExisted[2][2] = {};
};

TEST_F(Locator, NothingInstalledGivesNoItemsAndBothStatusTexts) {
    Read();
    EXPECT_EQ(h.Tree(), "");
    EXPECT_EQ(h.StatusLog.Updates,
              (std::vector<std::string>{"Navigator Bookmarks:", "Communicator Bookmarks:"}));
}

TEST_F(Locator, NavigatorBookmarkFileFromTheRegistry) {
    const std::string file = testenv::Join(base, "bookmark.htm");
    testenv::WriteFile(file, Bookmarks("Nav link", "http://nav/"));
    testenv::SetRegString(RootKey::CurrentUser, kNavigatorKey, "File Location", file);
    bool leftOpen = true;
    Read(&leftOpen);
    EXPECT_EQ(h.Tree(), "Navigator Bookmarks #3\n  Nav link #2 -> http://nav/\n");
    EXPECT_FALSE(leftOpen);
}

TEST_F(Locator, NavigatorWithoutAFileOrValueGivesNoItem) {
    testenv::SetRegString(RootKey::CurrentUser, kNavigatorKey, "File Location", testenv::Join(base, "none.htm"));
    h.Step(&TSourceReader::ReadNavigatorBookmarks);
    testenv::SetRegString(RootKey::CurrentUser, kNavigatorKey, "File Location", "");
    h.Step(&TSourceReader::ReadNavigatorBookmarks);
    testenv::SetRegString(RootKey::CurrentUser, kNavigatorKey, "File Location", base);  // a folder
    h.Step(&TSourceReader::ReadNavigatorBookmarks);
    const std::string file = testenv::Join(base, "b.htm");
    testenv::WriteFile(file, Bookmarks("x", "y"));
    testenv::SetRegValue(RootKey::CurrentUser, kNavigatorKey, "File Location", platform::RegBinary, file);
    h.Step(&TSourceReader::ReadNavigatorBookmarks);
    EXPECT_EQ(h.Tree(), "");
    EXPECT_EQ(h.StatusLog.Updates.size(), 4u);
}

TEST_F(Locator, EmptyNavigatorFileGivesATopItemWithoutChildren) {
    const std::string file = testenv::Join(base, "empty.htm");
    testenv::WriteFile(file, "");
    testenv::SetRegValue(RootKey::CurrentUser, kNavigatorKey, "File Location", platform::RegExpandSz, file);
    Read();
    EXPECT_EQ(h.Tree(), "Navigator Bookmarks #3\n");
}

TEST_F(Locator, UsersWithoutBookmarkFilesGiveAnEmptyTopItemWithImage3) {
    AddUser("Alice", MakeProfile("alice", nullptr));
    AddUser("Bob", testenv::Join(base, "nowhere"));
    Read();
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks #3\n");
}

TEST_F(Locator, RegistryUsersInRegistryOrderWithImage1) {
    AddUser("Alice", MakeProfile("alice", Bookmarks("A link", "http://a/").c_str()));
    AddUser("Bob", MakeProfile("bob", "").c_str());  // exists but holds no entries
    AddUser("Carol", MakeProfile("carol", Bookmarks("C link", "http://c/").c_str()));
    Read();
    EXPECT_EQ(h.Tree(),
              "Communicator Users Bookmarks #3\n"
              "  Alice #1\n    A link #2 -> http://a/\n"
              "  Bob #1\n"
              "  Carol #1\n    C link #2 -> http://c/\n");
}

TEST_F(Locator, UserWithoutUsableDirRootIsSkipped) {
    testenv::CreateRegKey(RootKey::LocalMachine, std::string(kUsersKey) + "\\NoValue");
    AddUser("Empty", "");
    testenv::SetRegValue(RootKey::LocalMachine, std::string(kUsersKey) + "\\Dword", "DirRoot", platform::RegDword,
                         std::string("\x01\x00\x00\x00", 4));
    AddUser("Fine", MakeProfile("fine", Bookmarks("F", "http://f/").c_str()));
    Read();
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks #3\n  Fine #1\n    F #2 -> http://f/\n");
}

TEST_F(Locator, DirRootIsUsedAsStored) {
    const std::string dir = MakeProfile("slash", Bookmarks("S", "http://s/").c_str());
    AddUser("Trailing", dir + platform::kPathDelim);  // the separator is doubled, as stored
    Read();
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks #3\n  Trailing #1\n    S #2 -> http://s/\n");
}

TEST_F(Locator, UserNameWithoutDirRootStaysInTheKnownList) {
    // A profile in "nsreg.dat" whose value equals a listed user's name (here a relative path)
    // is taken as read already.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(base);
    testenv::MakeDir("JoDir");
    testenv::WriteFile(testenv::Join("JoDir", "bookmark.htm"), Bookmarks("J", "http://j/"));
    testenv::MakeDir("other_dir");
    testenv::WriteFile(testenv::Join("other_dir", "bookmark.htm"), Bookmarks("O", "http://o/"));
    testenv::CreateRegKey(RootKey::LocalMachine, std::string(kUsersKey) + "\\jodir");
    WriteNsreg({"JoDir", "other_dir"});
    Read();
    std::filesystem::current_path(cwd);
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks #3\n  Other Dir\n    O #2 -> http://o/\n");
}

TEST_F(Locator, ProfileInRegistryAndNsregIsReadOnceUnderTheUserName) {
    const std::string dir = MakeProfile("work_profile", Bookmarks("W", "http://w/").c_str());
    AddUser("Worker", dir);
    std::string upper = dir;
    for (char& c : upper) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    WriteNsreg({upper});
    Read();
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks #3\n  Worker #1\n    W #2 -> http://w/\n");
}

TEST_F(Locator, SameProfileSpelledDifferentlyIsReadTwice) {
    const std::string dir = MakeProfile("work_profile", Bookmarks("W", "http://w/").c_str());
    AddUser("Worker", dir);
    std::string spelled = dir;  // the separator before "Profiles" doubled
    spelled.insert(spelled.rfind("Profiles"), 1, platform::kPathDelim);
    WriteNsreg({spelled});
    Read();
    EXPECT_EQ(h.Tree(),
              "Communicator Users Bookmarks #3\n  Worker #1\n    W #2 -> http://w/\n"
              "  Work Profile\n    W #2 -> http://w/\n");
}

TEST_F(Locator, NsregOnlyProfilesMakeTheTopItemWithoutImageAndDerivedCaptions) {
    const std::string a = MakeProfile("work_profile", Bookmarks("W", "http://w/").c_str());
    const std::string b = MakeProfile("x__y", Bookmarks("X", "http://x/").c_str());
    const std::string c = MakeProfile("_lead_", "");
    const std::string d = MakeProfile("plain", nullptr);  // no bookmark.htm: skipped
    const std::string e = MakeProfile("trailing_sep\\", "");  // the value ends in "\"
    WriteNsreg({a, b, a, d, c, e, b});
    Read();
    EXPECT_EQ(h.Tree(),
              "Communicator Users Bookmarks\n"
              "  Work Profile\n    W #2 -> http://w/\n"
              "  X  Y\n    X #2 -> http://x/\n"
              "  _lead \n"
              "  Trailing Sep\n");
}

TEST_F(Locator, EmptyUsersKeyLeavesTheTopItemToNsreg) {
    testenv::CreateRegKey(RootKey::LocalMachine, kUsersKey);
    WriteNsreg({MakeProfile("solo", "")});
    Read();
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks\n  Solo\n");
}

TEST_F(Locator, RegistryUsersComeBeforeNsregProfiles) {
    const std::string n1 = MakeProfile("n_one", "");
    const std::string n2 = MakeProfile("n_two", "");
    AddUser("Reg", MakeProfile("reg", ""));
    WriteNsreg({n2, n1});
    Read();
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks #3\n  Reg #1\n  N Two\n  N One\n");
}

TEST_F(Locator, SearchRestartsAtTheValueItFound) {
    // The value's own bytes are searched again: a value ending in "profilelocation" is
    // followed by the next value as if that were its own.
    const std::string a = MakeProfile("a_profilelocation", "");
    const std::string b = MakeProfile("b_c", "");
    std::string data = "head\0ProfileLocation\0\0"s + a + "\0\0\0"s + b + "\0tail"s;
    testenv::WriteFile(nsreg, data);
    Read();
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks\n  A Profilelocation\n  B C\n");
}

TEST_F(Locator, ValueRunsToTheEndOfTheData) {
    const std::string a = MakeProfile("last_one", "");
    testenv::WriteFile(nsreg, "ProfileLocation\0"s + a);
    Read();
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks\n  Last One\n");
    testenv::WriteFile(nsreg, "ProfileLocation\0\0\0"s);
    THarness g;
    g.Step(&TSourceReader::ReadCommunicatorBookmarks);
    EXPECT_EQ(g.Tree(), "");
}

TEST_F(Locator, SameFileUnderNavigatorAndCommunicatorIsReadTwice) {
    const std::string dir = MakeProfile("shared", Bookmarks("Both", "http://both/").c_str());
    testenv::SetRegString(RootKey::CurrentUser, kNavigatorKey, "File Location", testenv::Join(dir, "bookmark.htm"));
    AddUser("Sam", dir);
    Read();
    EXPECT_EQ(h.Tree(),
              "Navigator Bookmarks #3\n  Both #2 -> http://both/\n"
              "Communicator Users Bookmarks #3\n  Sam #1\n    Both #2 -> http://both/\n");
}

TEST_F(Locator, ErrorsWhileReadingAProfileAreSwallowedAndTheNextIsRead) {
    h.OnCurrentChange = [](const std::string& caption) {
        if (caption.rfind("boom", 0) == 0) throw Exception("host failed");
    };
    AddUser("First", MakeProfile("first", (Bookmarks("boom 1", "http://1/") + Bookmarks("never", "http://n/")).c_str()));
    AddUser("Second", MakeProfile("second", Bookmarks("fine", "http://2/").c_str()));
    const std::string nav = testenv::Join(base, "nav.htm");
    testenv::WriteFile(nav, Bookmarks("boom nav", "http://nav/"));
    testenv::SetRegString(RootKey::CurrentUser, kNavigatorKey, "File Location", nav);
    bool leftOpen = true;
    EXPECT_NO_THROW(Read(&leftOpen));
    EXPECT_EQ(h.Tree(),
              "Navigator Bookmarks #3\n  boom nav #2 -> http://nav/\n"
              "Communicator Users Bookmarks #3\n  First #1\n    boom 1 #2 -> http://1/\n"
              "  Second #1\n    fine #2 -> http://2/\n");
    EXPECT_FALSE(leftOpen);
}

TEST_F(Locator, ProfileFilesUseTheComponentImages) {
    h.Bookmarks.NetscapeFolderImage = 7;
    h.Bookmarks.NetscapeLinkImage = 8;
    AddUser("U", MakeProfile("u", CrLf({"<DT><H3>F</H3>", "<DT><A HREF=\"x\">x</A>"}).c_str()));
    Read();
    EXPECT_EQ(h.Tree(), "Communicator Users Bookmarks #3\n  U #1\n    F #7\n      x #8 -> x\n");
}

}  // namespace
