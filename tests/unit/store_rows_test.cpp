// The stores the "Stores" section names, read as rows of their family: each form of path the user
// may give, where its links open, and a store that is missing or already read.
#include <gtest/gtest.h>

#include "bookmarks/StoreEntries.h"
#include "bookmarks/OwnBrowser.h"
#include "bookmarks/WebAddress.h"
#include "platform/browser_command.h"
#include "source_layout.h"

namespace {
using sourcelayout::TMachine;
using Args = std::vector<std::string>;
const std::string kUrl = "http://store.example/a?b=1";

// A Chromium "User Data" folder with one profile, "Profile 1", under 'base'; returns the folder.
std::string UserData(const std::string& base) {
    const std::string data = TMachine::Folder(base, "Data/User Data");
    testenv::WriteFile(testenv::Join(data, "Local State"), R"({"profile":{"info_cache":{"Profile 1":{"name":"Row"}}}})");
    testenv::WriteFile(testenv::Join(TMachine::Folder(data, "Profile 1"), "Bookmarks"), TMachine::ChromiumBookmarks(kUrl));
    return data;
}
// A Firefox folder with "profiles.ini" and one profile, "Row Profile"; returns the folder.
std::string ProfilesFolder(const std::string& base) {
    const std::string data = TMachine::Folder(base, "FF");
    testenv::WriteFile(testenv::Join(data, "profiles.ini"),
                       "[Profile0]\r\nName=Row Profile\r\nIsRelative=1\r\nPath=Profiles/row.default\r\n");
    TMachine::Places(testenv::Join(TMachine::Folder(data, "Profiles/row.default"), "places.sqlite"), kUrl);
    return data;
}

// The top items of the browser families and the stores: the machine's own Favorites, which a
// Wine prefix has, are not these tests' business.
std::vector<const TBookmarkNode*> BrowserTops(const TBookmarkNode& menu) {
    std::vector<const TBookmarkNode*> tops;
    for (int i = 0; i < menu.Count(); ++i)
        if (menu.Items(i)->Caption() != "MS IE Favorites") tops.push_back(menu.Items(i));
    return tops;
}

struct Case {
    const char* what;
    TStoreKind kind;
    // Lays the store out under the folder given; returns the path written in the section and
    // the arguments, after the executable, that a link must open with ({}: none).
    std::function<std::pair<std::string, Args>(const std::string&)> layout;
};

TEST(StoreRows, EachFormOfStoreIsReadAndOpensInTheExecutableNamedWithIt) {
    const Case cases[] = {
        {"a User Data folder", TStoreKind::Chromium, [](const std::string& base) {
             const std::string data = UserData(base);
             return std::pair{data, Args{"--user-data-dir=" + data, "--profile-directory=Profile 1", "--single-argument", kUrl}};
         }},
        {"one profile's folder", TStoreKind::Chromium, [](const std::string& base) {
             const std::string data = TMachine::Folder(base, "Data/profile");
             testenv::WriteFile(testenv::Join(data, "Bookmarks"), TMachine::ChromiumBookmarks(kUrl));
             return std::pair{data, Args{"--user-data-dir=" + TMachine::Folder(base, "Data"), "--profile-directory=profile",
                                         "--single-argument", kUrl}};
         }},
        {"a Bookmarks file", TStoreKind::Chromium, [](const std::string& base) {
             const std::string data = TMachine::Folder(base, "Data/profile");
             testenv::WriteFile(testenv::Join(data, "Bookmarks"), TMachine::ChromiumBookmarks(kUrl));
             return std::pair{testenv::Join(data, "Bookmarks"),
                              Args{"--user-data-dir=" + TMachine::Folder(base, "Data"), "--profile-directory=profile",
                                   "--single-argument", kUrl}};
         }},
        {"an AccountBookmarks file, the only one of its profile", TStoreKind::Chromium, [](const std::string& base) {
             const std::string data = TMachine::Folder(base, "Data/profile");
             testenv::WriteFile(testenv::Join(data, "AccountBookmarks"), TMachine::ChromiumBookmarks(kUrl));
             return std::pair{testenv::Join(data, "AccountBookmarks"),
                              Args{"--user-data-dir=" + TMachine::Folder(base, "Data"), "--profile-directory=profile",
                                   "--single-argument", kUrl}};
         }},
        // Firefox would look a Name up in its own profiles.ini, not this one.
        {"a profiles.ini", TStoreKind::Firefox, [](const std::string& base) {
             const std::string data = ProfilesFolder(base);
             return std::pair{testenv::Join(data, "profiles.ini"),
                              Args{"--profile", testenv::Join(testenv::Join(data, "Profiles"), "row.default"), "-new-tab", kUrl}};
         }},
        {"a profiles.ini's folder", TStoreKind::Firefox, [](const std::string& base) {
             const std::string data = ProfilesFolder(base);
             return std::pair{data, Args{"--profile", testenv::Join(testenv::Join(data, "Profiles"), "row.default"), "-new-tab", kUrl}};
         }},
        {"one Firefox profile's folder", TStoreKind::Firefox, [](const std::string& base) {
             const std::string profile = TMachine::Folder(ProfilesFolder(base), "Profiles/row.default");
             return std::pair{profile, Args{"--profile", profile, "-new-tab", kUrl}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMachine machine;
        const std::string base = testenv::TempDir();
        const auto [path, expected] = c.layout(base);
        const std::string exe = testenv::Join(base, "browser.exe");
        testenv::WriteFile(exe, "MZ");
        TStoreRows stores;
        stores.Add({"My Store", c.kind, path, exe});
        machine.Bookmarks.StoreRows = &stores;
        machine.Bookmarks.Reload();
        const std::vector<const TBookmarkNode*> tops = BrowserTops(machine.Loaded());
        ASSERT_EQ(tops.size(), 1u) << readertest::Dump(machine.Loaded());
        EXPECT_EQ(tops[0]->Caption(), "My Store");
        const TBookmarkNode* link = nullptr;
        ForEachNode(*tops[0], [&](const TBookmarkNode& item, int) {
            if (!item.Address().empty()) link = &item;
        });
        ASSERT_NE(link, nullptr) << readertest::Dump(machine.Loaded());
        const TBrowserOrigin* origin = machine.Bookmarks.Tree().OriginOf(*link);
        ASSERT_NE(origin, nullptr);
        EXPECT_EQ(FindBrowserExecutable(*origin), exe);
        Args args = platform::SplitCommandLine(OwnBrowserCommandLine(*origin, exe, CheckedWebAddress(kUrl)));
        ASSERT_FALSE(args.empty());
        args.erase(args.begin());
        EXPECT_EQ(args, expected);

        // Without an executable named, the link opens as a link of no browser of its own.
        TStoreRows unnamed;
        unnamed.Add({"Unnamed", c.kind, path, ""});
        EXPECT_EQ(FindBrowserExecutable(unnamed.Rows().front()), "");
    }
}

// A store that is not there adds nothing and is no error; one that a row reads already is
// shown once, under that row; a wrong kind never becomes a row.
TEST(StoreRows, AMissingOrDoubledStoreAddsNothing) {
    TMachine machine;
    const sourcelayout::TInstalled chrome = machine.Install(*FindSourceRow("Google Chrome"));
    TStoreRows stores;
    stores.Add({"Gone", TStoreKind::Chromium, testenv::Join(testenv::TempDir(), "none"), ""});
    stores.Add({"Gone Firefox", TStoreKind::Firefox, testenv::Join(testenv::TempDir(), "profiles.ini"), ""});
    stores.Add({"Chrome Again", TStoreKind::Chromium, machine.FirstDataFolder(*FindSourceRow("Google Chrome")) + "\\", ""});
    machine.Bookmarks.StoreRows = &stores;
    machine.Bookmarks.Reload();
    const std::vector<const TBookmarkNode*> tops = BrowserTops(machine.Loaded());
    ASSERT_EQ(tops.size(), 1u) << readertest::Dump(machine.Loaded());
    EXPECT_EQ(tops[0]->Caption(), "Google Chrome");
    EXPECT_FALSE(machine.Bookmarks.ReadMissing);
    EXPECT_FALSE(ParseStoreEntry("Safari", "safari,C:\\Safari").has_value());
}

// A store at a drive's root is that root, never the drive's current folder ("D:"), and its
// links still open in the browser named with it, whose command line reads a root's backslash
// before a closing quote as an escape.
TEST(StoreRows, AStoreAtADriveRootKeepsItsRootAndItsBrowser) {
    const std::string exe = "D:\\Chrome\\chrome.exe";
    TStoreRows stores;
    for (const auto& [kind, path] : {std::pair{TStoreKind::Chromium, "D:\\"}, {TStoreKind::Chromium, "D:\\Bookmarks"},
                                     {TStoreKind::Firefox, "D:\\profiles.ini"}, {TStoreKind::Firefox, "D:\\"}})
        stores.Add({"Root", kind, path, exe});
    for (const TSourceRow& row : stores.Rows()) EXPECT_STREQ(row.DataFolders, "D:\\");

    const TSourceRow& chromium = stores.Rows().front();
    const TBrowserOrigin userData{&chromium, "Default", {}, false, TFirefoxChannel::Release, "D:\\"};
    EXPECT_EQ(platform::SplitCommandLine(OwnBrowserCommandLine(userData, exe, CheckedWebAddress(kUrl))),
              (Args{exe, "--user-data-dir=D:\\", "--profile-directory=Default", "--single-argument", kUrl}));
    const TBrowserOrigin profile{&stores.Rows().back(), "D:\\", {}, true};
    EXPECT_EQ(platform::SplitCommandLine(OwnBrowserCommandLine(profile, exe, CheckedWebAddress(kUrl))),
              (Args{exe, "--profile", "D:\\", "-new-tab", kUrl}));
}
}  // namespace
