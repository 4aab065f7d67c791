// quorvel-dump's interface: its options, how they reach the platform, and the exact
// output format. tools/quorvel-dump/cli_test.cmake runs the executable itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dump.h"
#include "TestEnv.h"
#include "bookmarks/BookmarkTree.h"
#include "framework/Menus.h"
#include "platform/platform.h"

namespace {
using platform::RootKey;
using V = std::vector<std::string>;
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kUsersKey[] = "Software\\Netscape\\Netscape Navigator\\Users";

std::string RealFavorites() { return testenv::ReadRegString(RootKey::CurrentUser, kShellFolders, "Favorites"); }


// Every test leaves the platform as it found it: the real "Favorites" value
// put back (under Wine the registry is the prefix's, shared with other tests).
class Dump : public ::testing::Test {
protected:
    void SetUp() override {
        original = RealFavorites();
        dir = testenv::TempDir();
        windows = testenv::Join(dir, "windows");
        testenv::MakeDir(windows);
        favorites = testenv::Join(dir, "Favorites");
        testenv::MakeDir(favorites);
        testenv::MakeDir(testenv::Join(favorites, "Folder"));
        WriteUrl(testenv::Join(testenv::Join(favorites, "Folder"), "Inner.url"), "http://inner/");
        WriteUrl(testenv::Join(favorites, "Top.url"), "http://top/");
        exclude = testenv::Join(dir, "exclude.txt");
    }
    void TearDown() override {
        if (touchedRegistry) {
            if (!original.empty()) SetRealFavorites(original);
            else if (!testenv::IsWine()) testenv::DeleteRegTree(RootKey::CurrentUser, kShellFolders);
            else SetRealFavorites("");
        }
    }
    void SetRealFavorites(const std::string& value) {
        touchedRegistry = true;
        testenv::SetRegString(RootKey::CurrentUser, kShellFolders, "Favorites", value);
    }
    static void WriteUrl(const std::string& path, const std::string& url) {
        testenv::WriteFile(path, "[InternetShortcut]\r\nURL=" + url + "\r\n");
    }
    int Run(V args) {
        out.clear();
        err.clear();
        return quorveldump::Run(args, out, err);
    }
    // The usual options of these tests: no Netscape or Opera file, a private exclude file.
    V Common() const { return {"--windows-dir", windows, "--exclude", exclude}; }
    V With(V more) const {
        V args = Common();
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    std::string original, dir, windows, favorites, exclude, out, err;
    bool touchedRegistry = false;
};

const char kTree[] =
    "MS IE Favorites\t3\t\n"
    "  Folder\t4\t\n"
    "    Inner\t5\thttp://inner/\n"
    "  Top\t5\thttp://top/\n";

TEST_F(Dump, PrintsTheTreeWithTheProgramsImages) {
    ASSERT_EQ(Run(With({"--favorites", favorites})), 0) << err;
    EXPECT_EQ(out, kTree);
    EXPECT_EQ(err, "");
}

TEST_F(Dump, TheExcludeFileIsHandledAsTheComponentHandlesIt) {
    ASSERT_EQ(Run(With({"--favorites", favorites})), 0);
    EXPECT_TRUE(platform::FileExists(exclude));  // missing: created from the empty list
    EXPECT_EQ(testenv::ReadFile(exclude), "");
    testenv::WriteFile(exclude, "TOP\r\n");
    ASSERT_EQ(Run(With({"--favorites", favorites})), 0);
    EXPECT_EQ(out, "MS IE Favorites\t3\t\n  Folder\t4\t\n    Inner\t5\thttp://inner/\n");
}

TEST_F(Dump, AnExcludeFileThatCannotBeCreatedIsAnError) {
    const std::string bad = testenv::Join(testenv::Join(dir, "no-such-folder"), "exclude.txt");
    EXPECT_EQ(Run({"--windows-dir", windows, "--exclude", bad, "--favorites", favorites}), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "quorvel-dump: Cannot create file " + bad + "\n");
}

// The Find window's rows for a query: the kind, the caption, the grey line and the address, in
// the window's order; a pick ranks its link first within its class, as the picks file says at
// the time given.
TEST_F(Dump, FindPrintsTheRowsTheFindWindowShows) {
    WriteUrl(testenv::Join(favorites, "Topaz.url"), "http://topaz.example/");
    ASSERT_EQ(Run(With({"--favorites", favorites, "--find", "top"})), 0) << err;
    const std::string top = "bookmark\tTop\tMS IE Favorites  \xC2\xB7  top\thttp://top/\n";
    const std::string topaz = "bookmark\tTopaz\tMS IE Favorites  \xC2\xB7  topaz.example\thttp://topaz.example/\n";
    EXPECT_EQ(out, top + topaz);
    const std::string picks = testenv::Join(dir, "picks");
    testenv::WriteFile(picks, "Quorvel picks 1\n3\t1735000000\ttop\thttp://topaz.example/\n");
    ASSERT_EQ(Run(With({"--favorites", favorites, "--find", "top", "--now", "1735000000", "--picks", picks})), 0) << err;
    EXPECT_EQ(out, topaz + top);
    ASSERT_EQ(Run(With({"--favorites", favorites, "--find", "nothing like it"})), 0) << err;
    EXPECT_EQ(out, "");
}

TEST_F(Dump, TheMetricsGiveTheOverflow) {
    for (int i = 0; i < 3; ++i) WriteUrl(testenv::Join(favorites, "L" + std::to_string(i) + ".url"), "http://l/");
    ASSERT_EQ(Run(With({"--favorites", favorites, "--menu-row", "20", "--screen-height", "140"})), 0);
    EXPECT_EQ(out,
              "MS IE Favorites\t3\t\n"
              "  Folder\t4\t\n    Inner\t5\thttp://inner/\n"
              "  L0\t5\thttp://l/\n"
              "  >>\t-1\t\n"
              "    L1\t5\thttp://l/\n    L2\t5\thttp://l/\n"
              "    >>\t-1\t\n"
              "      Top\t5\thttp://top/\n");
    ASSERT_EQ(Run(With({"--favorites", favorites, "--menu-row", "20", "--screen-height", "139"})), 0);
    EXPECT_EQ(out.find(">>"), std::string::npos);  // MaxMenuItems 0: no limit
}

TEST_F(Dump, SignalsComeFirstInTheOrderTheyHappened) {
    WriteUrl(testenv::Join(favorites, "Top2.url"), "http://top2/");
    ASSERT_EQ(Run(With({"--favorites", favorites, "--signals"})), 0);
    const std::string head = "status\tExplorer Favorites:\ncurrent\tInner\ncurrent\tTop\ncurrent\tTop2\n";
    ASSERT_EQ(out.compare(0, head.size(), head), 0) << out;
    const size_t cut = out.find("--\n");
    ASSERT_NE(cut, std::string::npos);
    EXPECT_EQ(out.substr(cut + 3), std::string(kTree) + "  Top2\t5\thttp://top2/\n");
    // What the later readers signal stands between; with no source they only name themselves.
    for (size_t at = head.size(); at < cut;) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        EXPECT_TRUE(line == "status\tNavigator Bookmarks:" || line == "status\tCommunicator Bookmarks:") << line;
        at = end + 1;
    }
}

TEST_F(Dump, WithoutSignalsOnlyTheTree) {
    ASSERT_EQ(Run(With({"--favorites", favorites})), 0);
    EXPECT_EQ(out.find("status\t"), std::string::npos);
    EXPECT_EQ(out.find("--\n"), std::string::npos);
}

TEST_F(Dump, NothingFoundGivesNoLines) {
    ASSERT_EQ(Run(With({"--favorites", testenv::Join(dir, "missing")})), 0);
    EXPECT_EQ(out, "");
    ASSERT_EQ(Run(With({"--favorites", testenv::Join(dir, "missing"), "--signals"})), 0);
    EXPECT_EQ(out.substr(0, 27), "status\tExplorer Favorites:\n");
    EXPECT_EQ(out.substr(out.size() - 3), "--\n");
}

TEST_F(Dump, TheRealFavoritesValueIsReadWhenNoOptionGivesIt) {
    SetRealFavorites(favorites);
    ASSERT_EQ(Run(Common()), 0);
    EXPECT_EQ(out, kTree);
    // The option overrides it.
    const std::string other = testenv::Join(dir, "Other");
    testenv::MakeDir(other);
    WriteUrl(testenv::Join(other, "Else.url"), "http://else/");
    ASSERT_EQ(Run(With({"--favorites", other})), 0);
    EXPECT_EQ(out, "MS IE Favorites\t3\t\n  Else\t5\thttp://else/\n");
    // The option never reached the registry.
    EXPECT_EQ(RealFavorites(), favorites);
}

TEST_F(Dump, AnEmptyFavoritesOptionHidesTheRealOne) {
    SetRealFavorites(favorites);
    ASSERT_EQ(Run(With({"--favorites", ""})), 0);
    EXPECT_EQ(out, "");
}

// A node of 'tree' under 'parent', as a reader leaves it.
TBookmarkNode* AddNode(TBookmarkTree& tree, TBookmarkNode* parent, const std::string& caption, int picture,
                       const std::string& address = "") {
    TBookmarkNode* node = tree.New(caption, address);
    node->Picture = picture;
    parent->Add(node);
    return node;
}

TEST(DumpFormat, OneLinePerItemDepthFirstWithTwoSpacesPerLevel) {
    TBookmarkTree tree;
    TBookmarkNode* root = &tree.Root();
    TBookmarkNode* a = AddNode(tree, root, "A &folder", 4);
    AddNode(tree, a, "link\twith tab", 5, "http://a/?q=1&r=2");
    TBookmarkNode* b = AddNode(tree, a, "B", 4);
    AddNode(tree, b, "deep", 5, "u");
    AddNode(tree, a, "-", 3);
    AddNode(tree, root, "", -1, "");
    AddNode(tree, root, "caf\xE9 \x01", 6, "h\xFF");
    EXPECT_EQ(quorveldump::FormatMenuTree(*root),
              "A &folder\t4\t\n"
              "  link\twith tab\t5\thttp://a/?q=1&r=2\n"
              "  B\t4\t\n"
              "    deep\t5\tu\n"
              "  -\t3\t\n"
              "\t-1\t\n"
              "caf\xE9 \x01\t6\th\xFF\n");
    EXPECT_EQ(quorveldump::FormatMenuTree(TBookmarkTree().Root()), "");
}

TEST(DumpFormat, ADeepTreeIsPrintedWithoutRecursion) {
    TBookmarkTree tree;
    TBookmarkNode* item = &tree.Root();
    const int depth = 5000;  // the output grows with the square of the depth
    for (int i = 0; i < depth; ++i) item = AddNode(tree, item, "x", 1);
    const std::string out = quorveldump::FormatMenuTree(tree.Root());
    const size_t lastLine = out.rfind('\n', out.size() - 2) + 1;
    EXPECT_EQ(out.substr(lastLine), std::string(2 * (depth - 1), ' ') + "x\t1\t\n");
}

TEST(DumpOptions, EveryOptionIsRead) {
    quorveldump::Options o;
    std::string error;
    ASSERT_TRUE(quorveldump::ParseOptions(
        {"--favorites", "F", "--navigator", "N", "--communicator-user", "bob=D1", "--windows-dir", "W",
         "--communicator-user", "Ann=D2=x", "--exclude", "E", "--menu-row", "-20", "--screen-height",
         "+749", "--signals", "--communicator-user", "Eve=", "--find", "q w", "--now", "1735000000", "--picks", "P"},
        o, error))
        << error;
    EXPECT_EQ(o.favorites, "F");
    EXPECT_EQ(o.navigator, "N");
    EXPECT_EQ(o.windowsDir, "W");
    EXPECT_EQ(o.exclude, "E");
    EXPECT_EQ(o.menuRow, -20);
    EXPECT_EQ(o.screenHeight, 749);
    EXPECT_TRUE(o.signals);
    ASSERT_EQ(o.users.size(), 3u);
    EXPECT_EQ(o.users[0], (std::pair<std::string, std::string>{"bob", "D1"}));
    EXPECT_EQ(o.users[1], (std::pair<std::string, std::string>{"Ann", "D2=x"}));
    EXPECT_EQ(o.users[2], (std::pair<std::string, std::string>{"Eve", ""}));
    EXPECT_EQ(o.find, "q w");
    EXPECT_EQ(o.now, 1735000000);
    EXPECT_EQ(o.picks, "P");

    ASSERT_TRUE(quorveldump::ParseOptions({}, o, error));
    EXPECT_FALSE(o.favorites || o.navigator || o.windowsDir || o.exclude || o.menuRow || o.screenHeight);
    EXPECT_FALSE(o.signals);
    EXPECT_TRUE(o.users.empty());
}

TEST(DumpOptions, BadOptionsGiveStatusTwoAndAMessage) {
    const std::vector<std::pair<V, std::string>> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-f", "x"}, "unknown option -f"},
        {{"--favorites=x"}, "unknown option --favorites=x"},
        {{"stray"}, "unexpected argument stray"},
        {{"--favorites"}, "--favorites needs a value"},
        {{"--signals", "--menu-row"}, "--menu-row needs a value"},
        {{"--menu-row", "x"}, "--menu-row needs an integer, not \"x\""},
        {{"--menu-row", ""}, "--menu-row needs an integer, not \"\""},
        {{"--screen-height", "12px"}, "--screen-height needs an integer, not \"12px\""},
        {{"--screen-height", " 12"}, "--screen-height needs an integer, not \" 12\""},
        {{"--screen-height", "99999999999"}, "--screen-height needs an integer, not \"99999999999\""},
        {{"--exclude", "a", "--exclude", "b"}, "--exclude given more than once"},
        {{"--menu-row", "1", "--menu-row", "2"}, "--menu-row given more than once"},
        {{"--communicator-user", "nobody"}, "--communicator-user needs NAME=DIR with a user name without \"\\\", not \"nobody\""},
        {{"--communicator-user", "=D"}, "--communicator-user needs NAME=DIR with a user name without \"\\\", not \"=D\""},
        {{"--communicator-user", "a\\b=D"}, "--communicator-user needs NAME=DIR with a user name without \"\\\", not \"a\\b=D\""},
        {{"--communicator-user", "Bob=1", "--communicator-user", "bob=2"}, "--communicator-user bob given more than once"},
        {{"--find", "x", "--now", "soon"}, "--now needs seconds since 1970, not \"soon\""},
        {{"--find", "x", "--now", "0"}, "--now needs seconds since 1970, not \"0\""},
        {{"--now", "1735000000"}, "--now is for --find"},
        {{"--picks", "P"}, "--picks is for --find"},
    };
    for (const auto& [args, message] : cases) {
        std::string out, err;
        EXPECT_EQ(quorveldump::Run(args, out, err), 2) << message;
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "quorvel-dump: " + message + "\n" + quorveldump::kUsage);
    }
}

TEST_F(Dump, OptionsAreTheReadersInputsAndLeaveTheMachineAlone) {
    const std::string local = testenv::ReadRegString(RootKey::CurrentUser, kShellFolders, "Local AppData");
    quorveldump::Options o;
    std::string error;
    ASSERT_TRUE(quorveldump::ParseOptions({"--favorites", "C:\\Fav", "--navigator", "C:\\nav\\bookmark.htm",
                                           "--communicator-user", "zed=C:\\z", "--communicator-user", "Amy=C:\\a",
                                           "--windows-dir", windows, "--menu-row", "23", "--app-data", ""},
                                          o, error));
    const quorveldump::TOptionInputs inputs(o);
    EXPECT_EQ(inputs.ShellFolder("Favorites"), "C:\\Fav");
    EXPECT_EQ(inputs.ShellFolder("AppData"), "");  // an empty option hides the real one
    EXPECT_EQ(inputs.ShellFolder("Local AppData"), local);  // not given: the machine's
    EXPECT_EQ(inputs.NavigatorFile(), "C:\\nav\\bookmark.htm");
    std::vector<TReadInputs::TUser> users;
    ASSERT_TRUE(inputs.CommunicatorUsers(users));
    ASSERT_EQ(users.size(), 2u);  // in the order given
    EXPECT_EQ(users[0].name + "=" + users[0].dirRoot, "zed=C:\\z");
    EXPECT_EQ(users[1].name + "=" + users[1].dirRoot, "Amy=C:\\a");
    EXPECT_EQ(inputs.WindowsDirectory(), windows);
    EXPECT_EQ(inputs.MenuRowHeight(), 23);
    EXPECT_EQ(inputs.FullScreenClientHeight(), platform::FullScreenClientHeight());  // not given: the platform's
    // Nothing of the machine changed.
    EXPECT_NE(platform::WindowsDirectory(), windows);
    platform::RegistryKey key;
    EXPECT_FALSE(platform::OpenKey(RootKey::LocalMachine, std::string(kUsersKey) + "\\Amy", key));
}

TEST_F(Dump, BrowserFoldersAndSwitches) {
    const std::string local = testenv::Join(dir, "Local"), roaming = testenv::Join(dir, "Roaming");
    std::string profile = local;
    testenv::MakeDir(local);
    for (const char* part : {"Google", "Chrome", "User Data", "Default"}) {
        profile = testenv::Join(profile, part);
        testenv::MakeDir(profile);
    }
    testenv::MakeDir(roaming);
    testenv::WriteFile(testenv::Join(profile, "Bookmarks"),
                       R"({"roots":{"bookmark_bar":{"name":"Bar","children":[{"type":"url","name":"C","url":"http://c/"}]}}})");
    const V folders = {"--local-app-data", local, "--app-data", roaming};
    // Under Wine the real Favorites value stays beside the two folders: point it at nothing.
    V args = With({"--favorites", testenv::Join(dir, "missing")});
    args.insert(args.end(), folders.begin(), folders.end());
    ASSERT_EQ(Run(args), 0) << err;
    EXPECT_EQ(out, "Google Chrome\t3\t\n  Bar\t4\t\n    C\t12\thttp://c/\n");
    args.push_back("--no-chromium");
    args.push_back("--no-firefox");
    ASSERT_EQ(Run(args), 0) << err;
    EXPECT_EQ(out, "");
    // The Favorites folder still comes from its own option beside them.
    V both = With({"--favorites", favorites});
    both.insert(both.end(), folders.begin(), folders.end());
    ASSERT_EQ(Run(both), 0) << err;
    EXPECT_EQ(out, std::string(kTree) + "Google Chrome\t3\t\n  Bar\t4\t\n    C\t12\thttp://c/\n");
}

// ---- The settings file: its "Stores" section and "Sources" switches, as the tray reads them ----

// A machine with an installed Google Chrome (one link) and a portable Chrome profile whose
// "Bookmarks" is the fixture's, with no Favorites.
class DumpSettings : public Dump {
protected:
    void SetUp() override {
        Dump::SetUp();
        local = testenv::Join(dir, "Local");
        roaming = testenv::Join(dir, "Roaming");
        std::string chrome = local;
        testenv::MakeDir(local);
        for (const char* part : {"Google", "Chrome", "User Data", "Default"}) {
            chrome = testenv::Join(chrome, part);
            testenv::MakeDir(chrome);
        }
        testenv::MakeDir(roaming);
        testenv::WriteFile(testenv::Join(chrome, "Bookmarks"),
                           R"({"roots":{"bookmark_bar":{"name":"Bar","children":[{"type":"url","name":"C","url":"http://c/"}]}}})");
        profile = testenv::Join(dir, "Portable");
        testenv::MakeDir(profile);
        profile = testenv::Join(profile, "profile");
        testenv::MakeDir(profile);
        testenv::WriteFile(testenv::Join(profile, "Bookmarks"),
                           testenv::ReadFile(std::string(QUORVEL_FIXTURES) + "/chromium/store/Bookmarks"));
    }
    void TearDown() override {
        if (!realSettings.empty()) testenv::RemoveFile(realSettings);
        Dump::TearDown();
    }
    V Machine(V more) const {
        V args = {"--favorites", testenv::Join(dir, "missing"), "--local-app-data", local, "--app-data", roaming,
                  "--exclude", exclude};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    std::string StoresLine() const { return "[Stores]\r\nPortable Chrome=chromium," + profile + "\r\n"; }

    std::string local, roaming, profile, realSettings;
};

const char kChrome[] = "Google Chrome\t3\t\n  Bar\t4\t\n    C\t12\thttp://c/\n";
const char kPortable[] =
    "Portable Chrome\t3\t\n"
    "  Bookmarks bar\t4\t\n"
    "    Portable Docs\t12\thttps://docs.portable.example/\n"
    "    Outdoors\t4\t\n"
    "      Trail Map\t12\thttps://maps.portable.example/trail?id=3\n";

TEST_F(DumpSettings, TheStoresAndSwitchesOfTheGivenWindowsFolderAreShown) {
    struct Case {
        const char* what;
        std::string settings;  // quorvel.ini in the given Windows folder; "": none
        V options;
        std::string expected;
    };
    const std::string off = "[Sources]\r\nChromium=0\r\n";
    const Case cases[] = {
        {"no settings file", "", {}, kChrome},
        {"a named store follows the rows", StoresLine(), {}, std::string(kChrome) + kPortable},
        // The family switches leave the named stores on.
        {"Chromium=0", off + StoresLine(), {}, kPortable},
        {"Chromium=0 without stores", off, {}, ""},
        {"--no-chromium", StoresLine(), {"--no-chromium"}, kPortable},
        // An option answers in the settings' place.
        {"--no-chromium over Chromium=1", "[Sources]\r\nChromium=1\r\n", {"--no-chromium"}, ""},
        {"Firefox=0 leaves Chromium", "[Sources]\r\nFirefox=0\r\n" + StoresLine(), {}, std::string(kChrome) + kPortable},
        {"a store of another kind", "[Stores]\r\nPortable Chrome=safari," + profile + "\r\n", {}, kChrome},
    };
    const std::string ini = testenv::Join(windows, "quorvel.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::RemoveFile(ini);
        if (!c.settings.empty()) testenv::WriteFile(ini, c.settings);
        V args = Machine({"--windows-dir", windows});
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Run(args), 0) << err;
        EXPECT_EQ(out, c.expected);
    }
    // Another Windows folder given: that one's settings, here none.
    const std::string other = testenv::Join(dir, "other windows");
    testenv::MakeDir(other);
    ASSERT_EQ(Run(Machine({"--windows-dir", other})), 0) << err;
    EXPECT_EQ(out, kChrome);
}

// Without --windows-dir the settings file is the Windows folder's: under Wine the real one.
TEST_F(DumpSettings, WithoutTheOptionTheWindowsFoldersSettingsAreRead) {
    realSettings = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
    testenv::WriteFile(realSettings, "[Sources]\r\nChromium=0\r\n" + StoresLine());
    ASSERT_EQ(Run(Machine({})), 0) << err;
    EXPECT_EQ(out, kPortable);
}
}  // namespace
