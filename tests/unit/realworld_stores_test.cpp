// Bookmark stores that real browsers wrote ("Bookmarks" files and places.sqlite databases,
// kept beside the repository in shared/realworld/modern, or in $QUORVEL_REALWORLD_DIR): each is
// read as the browser left it. No crash, a top item with links, every link a web address, and
// the folders and links each yields printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "browser_stores_support.h"
#include "bookmarks/FirefoxReader.h"
#include "bookmarks/WebAddress.h"

using storetest::TStoreHarness;

namespace {

using storetest::StoresDir;
using storetest::StoreFiles;


// Checks the tree under the one top item and prints what it holds.
void CheckAndReport(const TStoreHarness& h, const std::string& name) {
    ASSERT_EQ(h.Menu.Count(), 1) << h.Tree();
    size_t folders = 0, links = 0, separators = 0;
    ForEachNode(h.Menu, [&](const TBookmarkNode& item, int depth) {
        if (depth == 0) return;
        if (item.IsLine()) ++separators;
        else if (item.Address().empty()) ++folders;
        else {
            ++links;
            EXPECT_TRUE(IsWebAddress(item.Address())) << item.Address();
        }
    });
    EXPECT_GT(links, 0u) << h.Tree();
    EXPECT_EQ(h.CurrentLog.Updates.size() > 0, true);
    std::printf("[ store    ] %s: %zu folders, %zu links, %zu separators\n", name.c_str(), folders, links, separators);
}

class RealWorldStores : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::DirectoryExists(StoresDir())) GTEST_SKIP() << "no " << StoresDir();
    }
};

TEST_F(RealWorldStores, ChromiumBookmarksFiles) {
    std::vector<std::string> files = StoreFiles("*.Bookmarks");
    for (const std::string& bak : StoreFiles("*.Bookmarks.bak")) files.push_back(bak);
    EXPECT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        TStoreHarness h;
        const std::string profile = TStoreHarness::Folder(h.local, "Google/Chrome/User Data/Default");
        testenv::WriteFile(testenv::Join(profile, "Bookmarks"), testenv::ReadFile(StoresDir() + name));
        h.Step(&TSourceReader::ReadChromiumBookmarks);
        CheckAndReport(h, name);
    }
}

// A signed-in profile of today: its account's store holds everything, beside a "Bookmarks" of
// empty roots and the browser's encrypted copy. It shows exactly what the same store shows as
// "Bookmarks", and with links in both, the device's follow in their own submenu.
TEST_F(RealWorldStores, ChromiumAccountBookmarks) {
    const std::string emptyRoots =
        R"({"checksum":"0","roots":{"bookmark_bar":{"children":[],"name":"Bookmarks bar","type":"folder"},)"
        R"("other":{"children":[],"name":"Other bookmarks","type":"folder"},)"
        R"("synced":{"children":[],"name":"Mobile bookmarks","type":"folder"}},"version":1})";
    for (const std::string& name : StoreFiles("*.Bookmarks")) {
        SCOPED_TRACE(name);
        const std::string store = testenv::ReadFile(StoresDir() + name);
        auto read = [&](const std::string& local, const std::string& account) {
            TStoreHarness h;
            const std::string profile = TStoreHarness::Folder(h.local, "Google/Chrome/User Data/Default");
            if (!local.empty()) testenv::WriteFile(testenv::Join(profile, "Bookmarks"), local);
            if (!account.empty()) testenv::WriteFile(testenv::Join(profile, "AccountBookmarks"), account);
            testenv::WriteFile(testenv::Join(profile, "EncryptedBookmarks"), std::string(1500, 'x'));
            h.Step(&TSourceReader::ReadChromiumBookmarks);
            EXPECT_FALSE(h.Outcome.Incomplete);
            return h.Tree();
        };
        const std::string alone = read(store, "");
        ASSERT_NE(alone.find(" -> "), std::string::npos) << "the store holds a link";
        EXPECT_EQ(read(emptyRoots, store), alone);
        const std::string both = read(store, store);
        const std::string top = "Google Chrome #3\n";
        std::string nested;  // the device's roots one level down, under their submenu
        for (size_t at = top.size(), end; at < alone.size(); at = end + 1) {
            end = alone.find('\n', at);
            nested += "  " + alone.substr(at, end - at + 1);
        }
        EXPECT_EQ(both, alone + "  Only on this device #4\n" + nested);
    }
}

TEST_F(RealWorldStores, VivaldiNicknamesAreKeywords) {
    // Vivaldi wrote 22 nicknames on the links of its bar, two with a blank, and 7 in its trash.
    const std::vector<std::string> files = StoreFiles("vivaldi*.Bookmarks.bak");
    if (files.empty()) GTEST_SKIP() << "no Vivaldi file in " << StoresDir();
    TStoreHarness h;
    const std::string profile = TStoreHarness::Folder(h.local, "Vivaldi/User Data/Default");
    testenv::WriteFile(testenv::Join(profile, "Bookmarks"), testenv::ReadFile(StoresDir() + files.front()));
    h.Step(&TSourceReader::ReadChromiumBookmarks);
    CheckAndReport(h, files.front());
    const TKeywords& keywords = h.Figures().Keywords;
    EXPECT_EQ(keywords.Size(), 20u);
    std::vector<std::uint32_t> matched;
    keywords.Match("gmail", matched);
    ASSERT_EQ(matched.size(), 1u);
    EXPECT_EQ(keywords.Caption(matched[0], "gmail"), "Gmail");
    EXPECT_EQ(keywords.Address(matched[0], "gmail"), "https://mail.google.com/mail/u/0/?nocheckbrowser#inbox");
}

TEST_F(RealWorldStores, LocalStateNamesItsProfiles) {
    for (const std::string& name : StoreFiles("*Local State")) {
        SCOPED_TRACE(name);
        TStoreHarness h;
        const std::string userData = TStoreHarness::Folder(h.local, "Chromium/User Data");
        testenv::WriteFile(testenv::Join(userData, "Local State"), testenv::ReadFile(StoresDir() + name));
        for (const std::string& bookmarks : StoreFiles("chromium*.Bookmarks"))
            testenv::WriteFile(testenv::Join(TStoreHarness::Folder(userData, "Default"), "Bookmarks"),
                               testenv::ReadFile(StoresDir() + bookmarks));
        h.Step(&TSourceReader::ReadChromiumBookmarks);
        CheckAndReport(h, name);
    }
}

TEST_F(RealWorldStores, FirefoxPlacesDatabases) {
    const std::vector<std::string> files = StoreFiles("*.places.sqlite");
    EXPECT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        TStoreHarness h;
        const std::string firefox = TStoreHarness::Folder(h.roaming, "Mozilla/Firefox");
        const std::string profile = TStoreHarness::Folder(firefox, "Profiles/x.default");
        testenv::WriteFile(testenv::Join(profile, "places.sqlite"), testenv::ReadFile(StoresDir() + name));
        testenv::WriteFile(testenv::Join(firefox, "profiles.ini"),
                           "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/x.default\r\n");
        h.Step(&TSourceReader::ReadFirefoxBookmarks);
        CheckAndReport(h, name);
        // Their frecencies and keywords, as far as the store's version keeps them.
        std::printf("[ figures  ] %s: %zu links scored, %zu keywords\n", name.c_str(),
                    h.Bookmarks.Figures().Scores.Size(), h.Figures().Keywords.Size());
        EXPECT_TRUE(h.TempIsEmpty());
    }
}

TEST_F(RealWorldStores, FirefoxProfilesIni) {
    for (const std::string& name : StoreFiles("*.profiles.ini")) {
        SCOPED_TRACE(name);
        const auto profiles = firefox::ParseProfilesIni(testenv::ReadFile(StoresDir() + name), "F");
        EXPECT_FALSE(profiles.empty());
        for (const auto& p : profiles) std::printf("[ profile  ] %s: \"%s\" in %s\n", name.c_str(), p.displayName.c_str(), p.folder.c_str());
    }
}

}  // namespace
