// The pages the browsers visited, in the Find window's rows below the bookmarks, as the dump's
// search prints them: what is found of each profile's history, under which profile, in which
// order, and the switch that turns it off.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Dump.h"
#include "TestEnv.h"
#include "bookmarks/LinkScores.h"
#include "browser_stores_support.h"
#include "icon_store_support.h"
#include "bookmarks/Catalogue.h"
#include "bookmarks/TreeBuilder.h"
#include "controls/BookmarkSearch.h"
#include "platform/gui.h"
#include "platform/platform.h"

namespace {
using storetest::ExecSql;
using storetest::TStoreHarness;

constexpr std::int64_t kNow = 1735000000;  // the time the dump is told
constexpr std::int64_t kDay = 24LL * 3600 * 1000000;

std::string Schema(const char* path) { return testenv::ReadFile(std::string(QUORVEL_FIXTURES) + "/" + path); }

struct TPage {
    std::string title, url;
    int visits;
    double days;  // since the last visit
    int hidden = 0;
};

// Two Chrome profiles, "Work" and "Home", each with one bookmark and a History.
struct THistoryMachine : TStoreHarness {
    THistoryMachine() {
        windows = Folder(testenv::TempDir(), "windows");
        const std::string userData = Folder(local, "Google/Chrome/User Data");
        testenv::WriteFile(testenv::Join(userData, "Local State"),
                           R"({"profile":{"info_cache":{"Default":{"name":"Work"},"Profile 1":{"name":"Home"}}}})");
        for (const char* profile : {"Default", "Profile 1"}) {
            const std::string folder = Folder(userData, profile);
            testenv::WriteFile(testenv::Join(folder, "Bookmarks"), icontest::BookmarksText({"https://bm.example/"}));
        }
        testenv::WriteFile(testenv::Join(windows, "exclude.txt"), "casino\r\n");
    }
    void History(const char* profile, const std::vector<TPage>& pages) {
        std::string sql = Schema("chromium/history.sql");
        const std::int64_t now = linkscore::ChromiumTime(kNow);
        for (const TPage& p : pages)
            sql += "INSERT INTO urls (url, title, visit_count, typed_count, last_visit_time, hidden) VALUES ('" + p.url +
                   "', '" + p.title + "', " + std::to_string(p.visits) + ", 0, " +
                   std::to_string(static_cast<std::int64_t>(now - p.days * kDay)) + ", " + std::to_string(p.hidden) + ");";
        const std::string path = testenv::Join(Folder(local, std::string("Google/Chrome/User Data/") + profile), "History");
        if (platform::FileExists(path)) testenv::RemoveFile(path);  // written afresh
        ExecSql(path, sql);
    }
    std::string Find(const std::string& query, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--windows-dir", windows, "--exclude", testenv::Join(windows, "exclude.txt"),
                                          "--favorites", "", "--navigator", "", "--local-app-data", local,
                                          "--app-data", roaming, "--find", query, "--now", std::to_string(kNow)};
        args.insert(args.end(), more.begin(), more.end());
        std::string out, err;
        EXPECT_EQ(quorveldump::Run(args, out, err), 0) << err;
        return out;
    }
    std::string windows;
};

const std::string kHomeRow = "history\tTokyo weather again\tGoogle Chrome \xE2\x80\xBA Home \xE2\x80\xBA History  \xC2\xB7  "
                             "weather.example\thttps://weather.example/tokyo\n";
const std::string kWorkRow = "history\tTokyo guide\tGoogle Chrome \xE2\x80\xBA Work \xE2\x80\xBA History  \xC2\xB7  "
                             "guide.example\thttps://guide.example/\n";

// Visited, unhidden, a web address, no bookmark and not excluded: listed after the bookmarks,
// the same address once, under the profile where it scores highest, by class, then score.
TEST(HistoryFind, VisitedPagesFollowTheBookmarksOnceEach) {
    THistoryMachine h;
    h.History("Default", {{"Tokyo weather", "https://weather.example/tokyo", 5, 1},
                          {"Hidden tokyo", "https://hidden.example/", 9, 1, 1},
                          {"Never tokyo", "https://never.example/", 0, 1},
                          {"Bookmarked tokyo", "https://bm.example/", 9, 1},
                          {"tokyo casino", "https://casino.example/", 9, 1},
                          {"Script tokyo", "javascript:alert(1)", 9, 1},
                          {"Tokyo guide", "https://guide.example/", 2, 10},
                          {"All about Tokyo", "https://about.example/", 40, 1}});
    h.History("Profile 1", {{"Tokyo weather again", "https://weather.example/tokyo", 50, 1}});
    // The title's start first, then a word's start; the higher score first within a class.
    EXPECT_EQ(h.Find("tokyo"), kHomeRow + kWorkRow +
                                   "history\tAll about Tokyo\tGoogle Chrome \xE2\x80\xBA Work \xE2\x80\xBA History  "
                                   "\xC2\xB7  about.example\thttps://about.example/\n");
    // The bookmark row stands for a bookmarked page, before every visited one.
    const std::string found = h.Find("example");
    EXPECT_EQ(found.rfind("bookmark\t", 0), 0u) << found;
    EXPECT_EQ(found.find("history\tBookmarked"), std::string::npos) << found;
}

TEST(HistoryFind, HistoryOffShowsNone) {
    THistoryMachine h;
    h.History("Default", {{"Tokyo guide", "https://guide.example/", 2, 10}});
    EXPECT_EQ(h.Find("tokyo"), kWorkRow);
    testenv::WriteFile(testenv::Join(h.windows, "quorvel.ini"), "[Options]\r\nHistory=0\r\n");
    EXPECT_EQ(h.Find("tokyo"), "");
}

// A Firefox profile's visited pages, from its places.
TEST(HistoryFind, FirefoxPagesToo) {
    THistoryMachine h;
    const std::string firefox = TStoreHarness::Folder(h.roaming, "Mozilla/Firefox");
    const std::string profile = TStoreHarness::Folder(firefox, "Profiles/p");
    testenv::WriteFile(testenv::Join(firefox, "profiles.ini"), "[Profile0]\r\nName=p\r\nIsRelative=1\r\nPath=Profiles/p\r\n");
    ExecSql(testenv::Join(profile, "places.sqlite"),
            Schema("firefox/places.sql") +
                "INSERT INTO moz_places (id, url, title, visit_count, hidden, frecency) VALUES"
                " (1, 'https://fox.example/tokyo', 'Tokyo by fox', 3, 0, 500),"
                " (2, 'https://hidden.example/', 'Tokyo hidden', 3, 1, 900),"
                " (3, 'https://unvisited.example/', 'Tokyo never', 0, 0, 900);"
                "INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) VALUES"
                " (1, 2, NULL, 0, 0, '', 'root________'), (2, 2, NULL, 1, 0, 'toolbar', 'toolbar_____');");
    EXPECT_EQ(h.Find("tokyo", {"--no-chromium"}),
              "history\tTokyo by fox\tMozilla Firefox \xE2\x80\xBA History  \xC2\xB7  fox.example\thttps://fox.example/tokyo\n");
}
}  // namespace

namespace {
// The pages shown grow old: opening Find reads them again, each profile's late, as a load's come.
TEST(HistoryFind, PagesOlderThanTheIntervalAreReadAgain) {
    THistoryMachine h;
    h.History("Default", {{"Tokyo guide", "https://guide.example/", 2, 10}});
    const auto take = [&] {
        h.Bookmarks.WaitForLookups();
        platform::PostQuit();
        platform::RunMessageLoop();
    };
    const auto pages = [&] {
        std::size_t n = 0;
        for (const auto& [origin, visited] : h.Bookmarks.Figures().Visits.Profiles) n += visited ? visited->size() : 0;
        return n;
    };
    h.Bookmarks.Reload();
    take();
    ASSERT_EQ(pages(), 1u);
    h.History("Default", {{"Tokyo guide", "https://guide.example/", 2, 10}, {"Kyoto", "https://kyoto.example/", 1, 1}});
    h.Bookmarks.RefreshHistory();  // read a moment ago: not again
    take();
    EXPECT_EQ(pages(), 1u);
    h.Bookmarks.HistoryInterval = {};
    h.Bookmarks.RefreshHistory();
    take();
    EXPECT_EQ(pages(), 2u);
    h.Bookmarks.ReadHistory = false;
    h.History("Default", {});
    h.Bookmarks.RefreshHistory();
    take();
    EXPECT_EQ(pages(), 2u) << "nothing is read with the history off";
}
}  // namespace

namespace {
// A visited page's row shows its site's icon where a bookmark of its host has one, else the
// visited page's own picture; and it opens in its profile's browser.
TEST(HistoryFind, ARowShowsItsSitesIconAndOpensInItsProfile) {
    TTreeBuilder builder;
    const int origin = builder.AddOrigin({FindSourceRow("Google Chrome"), "Profile 2"});
    TBookmarkNode* link = builder.MakeLink("Site", "https://site.example/a", 12);
    link->Picture = builder.SiteIcons().AddPixels(std::vector<std::uint8_t>(4, 200), 1, 1, 12);
    link->Origin = origin;
    builder.Root->Add(link);
    auto pages = std::make_shared<std::vector<TVisitedPage>>(
        std::vector<TVisitedPage>{{"Site page", "https://site.example/b", 2}, {"Other page", "https://other.example/", 1}});
    builder.Figures().Visits.Profiles[origin] = pages;
    TBookmarks bookmarks(nullptr);
    bookmarks.Adopt(builder.Take(), {});
    const TBookmarkTree catalogue = CatalogueTree();
    TBookmarkSearch search(bookmarks, catalogue);
    search.HistoryImage = 15;
    search.Build(nullptr, kNow);
    std::vector<std::uint32_t> entries;
    search.Find("page", entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(search.Kind(entries[0]), TBookmarkSearch::TKind::History);
    EXPECT_EQ(search.Row(entries[0]).caption, "Site page");
    EXPECT_EQ(search.Row(entries[0]).image, link->Picture);
    EXPECT_EQ(search.Row(entries[1]).image, 15);
    const TLink opened = search.Link(entries[0], "page");
    EXPECT_EQ(opened.Address, "https://site.example/b");
    ASSERT_TRUE(opened.Origin);
    EXPECT_EQ(opened.Origin->Profile, "Profile 2");
}
}  // namespace
