// What ranks a link: the browsers' figures made a score, the score table, the user's picks with
// their decay and file, and the order they give within the search's match classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bookmarks/FindIndex.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/Picks.h"
#include "tree_nodes.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "TestEnv.h"

namespace {
constexpr std::int64_t kDay = 24LL * 3600 * 1000000;  // in History's microseconds
constexpr std::int64_t kNow = 13370000000000000LL;   // a moment of 2024 in History's time
constexpr std::int64_t kSecondsDay = 24LL * 3600;

// The plain files in 'folder', sorted.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const platform::DirEntry& e : platform::FindFiles(testenv::Join(folder, "*"), 0)) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LinkScore, ChromiumVisitsTypedAndRecency) {
    struct Case { std::int64_t visits, typed, last; double score; } cases[] = {
        {1, 0, kNow, 100},                         // a visit today
        {10, 0, kNow, 1000},
        {1, 1, kNow, 2000},                        // a typed visit is worth twenty
        {10, 2, kNow, 4800},
        {1, 0, kNow - 30 * kDay, 50},              // a month halves it
        {4, 0, kNow - 60 * kDay, 100},             // two months quarter it
        {1, 0, kNow + 5 * kDay, 100},              // a clock ahead counts as now
        {3, 7, kNow, 100 * (3 + 19 * 3)},          // no more typed than visits
        {0, 0, kNow, 0},
        {5, 0, 0, 0},                              // never visited
        {-4, -1, kNow, 0},
        {5000000, 0, kNow, 1e8},                   // counts bounded at a million
    };
    for (const Case& c : cases)
        EXPECT_NEAR(linkscore::FromChromium(c.visits, c.typed, c.last, kNow), c.score, c.score * 1e-9 + 1e-9)
            << c.visits << " " << c.typed << " " << c.last;
    EXPECT_EQ(linkscore::ChromiumTime(0), 11644473600LL * 1000000);
}

TEST(LinkScore, FirefoxFrecencyAsItIs) {
    struct Case { std::int64_t frecency; double score; } cases[] = {
        {2000, 2000}, {100, 100}, {0, 0}, {-1, 0}, {INT64_C(1) << 50, linkscore::kMaxScore},
    };
    for (const Case& c : cases) EXPECT_EQ(linkscore::FromFirefox(c.frecency), c.score) << c.frecency;
}

TEST(LinkScore, TableFindsEachProfilesOwnAddress) {
    TLinkScores scores;
    scores.AddProfile(1, TLinkScores::MakeProfile({{linkscore::AddressHash("https://a.example/"), 5.0f},
                                                   {linkscore::AddressHash("https://b.example/"), 7.0f},
                                                   {linkscore::AddressHash("https://a.example/"), 9.0f}}));
    scores.AddProfile(3, TLinkScores::MakeProfile({{linkscore::AddressHash("https://a.example/"), 2.0f},
                                                   {linkscore::AddressHash("https://zero.example/"), 0.0f}}));
    scores.AddProfile(2, TLinkScores::MakeProfile({{linkscore::AddressHash("https://c.example/"), 4.0f}}));
    struct Case { int origin; const char* address; float score; } cases[] = {
        {1, "https://a.example/", 9}, {1, "https://b.example/", 7}, {3, "https://a.example/", 2},
        {2, "https://c.example/", 4}, {2, "https://a.example/", 0}, {1, "https://c.example/", 0},
        {3, "https://zero.example/", 0}, {0, "https://a.example/", 0}, {4, "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(scores.Of(c.origin, c.address), c.score) << c.origin << c.address;
    EXPECT_EQ(scores.Size(), 4u);  // no row for a score of 0
}

// A small tree of links in two profiles (Tag 1 and 2) and a catalogue link (Tag 0).
class RankingTest : public testing::Test {
protected:
    TBookmarkNode* Link(TBookmarkNode* parent, const std::string& caption, const std::string& url, int tag) {
        TBookmarkNode* item = t.Add(parent, caption, url, 12);
        item->Origin = tag;
        return item;
    }
    void SetUp() override {
        TBookmarkNode* chrome = t.Add(&root, "Chrome");
        Link(chrome, "News one", "https://one.example/", 1);
        Link(chrome, "News two", "https://two.example/", 1);
        Link(chrome, "News three", "https://three.example/", 1);
        Link(chrome, "Nearby", "https://near.example/", 1);
        Link(chrome, "The news", "https://thenews.example/", 1);
        Link(chrome, "Other news", "https://othernews.example/", 1);
        TBookmarkNode* firefox = t.Add(&root, "Firefox");
        Link(firefox, "News two", "https://two.example/", 2);  // the same address in another profile
        Link(firefox, "Netflix", "https://netflix.example/", 2);
        Link(&root, "Newsletter", "https://letter.example/", 0);
    }
    void Score(int origin, const char* url, float score) { profiles[origin].push_back({linkscore::AddressHash(url), score}); }
    void Build() {
        for (auto& [origin, list] : profiles) scores.AddProfile(origin, TLinkScores::MakeProfile(list));
        index.Build({{&root, false}}, &scores);
        index.UsePicks(&picks, now);
    }
    std::vector<std::string> Found(const std::string& query) const {
        std::vector<std::uint32_t> entries;
        index.Find(query, entries);
        return Names(entries);
    }
    std::vector<std::string> Names(const std::vector<std::uint32_t>& entries) const {
        std::vector<std::string> names;
        for (std::uint32_t e : entries) names.push_back(index.Row(e).caption + (index.Item(e)->Origin == 2 ? " (ff)" : ""));
        return names;
    }
    testenv::TTestTree t;
    TBookmarkNode& root = t.Root();
    std::map<int, std::vector<std::pair<std::uint64_t, float>>> profiles;
    TLinkScores scores;
    TPicks picks;
    std::int64_t now = 1700000000;
    TFindIndex index;
};

TEST_F(RankingTest, WithinAClassPicksThenScoreThenMenuOrder) {
    Score(1, "https://three.example/", 50);
    Score(1, "https://two.example/", 10);
    Score(2, "https://two.example/", 80);   // the Firefox profile's own figure
    Score(1, "https://othernews.example/", 900);
    picks.Record("ne", "https://near.example/", now);
    picks.Record("ne", "https://near.example/", now);
    picks.Record("news", "https://one.example/", now);
    picks.Record("", "https://thenews.example/", now);   // from the menu: for no query
    Build();
    struct Case { const char* query; std::vector<std::string> found; } cases[] = {
        // The classes stay the first key: a caption that starts with the query before a word
        // start before an inner match.
        {"news", {"News one", "News two (ff)", "News three", "News two", "Newsletter", "Other news", "The news"}},
        // Picked for "ne" and "news", both beginning with "n": the most picked first.
        {"n", {"Nearby", "News one", "News two (ff)", "News three", "News two", "Netflix (ff)", "Newsletter",
               "Other news", "The news"}},
        {"ne", {"Nearby", "News one", "News two (ff)", "News three", "News two", "Netflix (ff)", "Newsletter",
                "Other news", "The news"}},
        // "nea" begins no pick's query: by score, then menu order.
        {"nea", {"Nearby"}},
        {"new", {"News one", "News two (ff)", "News three", "News two", "Newsletter", "Other news", "The news"}},
        // A pick never lifts a link out of its class: "One" is an inner word of nothing else.
        {"news one", {"News one"}},
        {"example", {"Other news", "News two (ff)", "News three", "News two", "News one", "Nearby", "The news",
                     "Netflix (ff)", "Newsletter"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(c.query), c.found) << c.query;
}

TEST_F(RankingTest, WithoutFiguresMenuOrderAsBefore) {
    Build();
    EXPECT_EQ(Found("news"), (std::vector<std::string>{"News one", "News two", "News three", "News two (ff)",
                                                       "Newsletter", "The news", "Other news"}));
    std::vector<std::uint32_t> used{7};
    index.MostUsed(used);
    EXPECT_TRUE(used.empty());
}

TEST_F(RankingTest, EmptyQueryListsTheMostUsedEachAddressOnce) {
    Score(1, "https://three.example/", 50);
    Score(1, "https://two.example/", 60);
    Score(2, "https://two.example/", 80);
    Score(2, "https://netflix.example/", 70);
    picks.Record("", "https://thenews.example/", now);
    picks.Record("x", "https://near.example/", now - 90 * kSecondsDay);  // three months ago: an eighth
    picks.Record("y", "https://near.example/", now - 90 * kSecondsDay);
    Build();
    std::vector<std::uint32_t> used;
    index.MostUsed(used);
    EXPECT_EQ(Names(used), (std::vector<std::string>{"The news", "Nearby", "News two (ff)", "Netflix (ff)", "News three"}));
    index.MostUsed(used, 2);
    EXPECT_EQ(Names(used), (std::vector<std::string>{"The news", "Nearby"}));
    index.MostUsed(used, 3);
    EXPECT_EQ(Names(used), (std::vector<std::string>{"The news", "Nearby", "News two (ff)"}));
}

TEST(FindIndexMostUsed, TwentyOfManyInScoreOrder) {
    testenv::TTestTree t;
    TBookmarkNode& root = t.Root();
    std::vector<std::pair<std::uint64_t, float>> list;
    for (int i = 0; i < 500; ++i) {
        const std::string url = "https://l" + std::to_string(i) + ".example/";
        TBookmarkNode* item = t.Add(&root, "Link " + std::to_string(i), url);
        item->Origin = 1;
        // Scores 3.5 % apart: the index tells apart those 0.3 % apart.
        list.push_back({linkscore::AddressHash(url), static_cast<float>(std::exp2(((i * 7919) % 500) / 20.0))});
        // Every tenth address a second time, scored the same: listed once.
        if (i % 10 == 0) t.Add(&root, "Again " + std::to_string(i), url)->Origin = 1;
    }
    TLinkScores scores;
    scores.AddProfile(1, TLinkScores::MakeProfile(list));
    TFindIndex index;
    index.Build({{&root, false}}, &scores);
    std::vector<std::uint32_t> used;
    index.MostUsed(used);
    ASSERT_EQ(used.size(), 20u);
    for (std::size_t i = 0; i < used.size(); ++i) {
        EXPECT_EQ(scores.Of(1, index.Item(used[i])->Address()), static_cast<float>(std::exp2((499 - static_cast<int>(i)) / 20.0)));
        EXPECT_EQ(index.Row(used[i]).caption.substr(0, 5), "Link ");
    }
}

TEST(Picks, WeightsDecayAndTheLightestGo) {
    const std::int64_t t = 1700000000;
    TPicks picks;
    EXPECT_TRUE(picks.Record("  NE ", "https://a.example/", t));
    EXPECT_TRUE(picks.Record("ne", "https://a.example/", t + 30 * kSecondsDay));  // half of one, plus one
    ASSERT_EQ(picks.Records().size(), 1u);
    EXPECT_EQ(picks.Records()[0].query, "ne");
    EXPECT_DOUBLE_EQ(picks.Records()[0].weight, 1.5);
    struct Case { std::int64_t at; double weight; } cases[] = {
        {t + 30 * kSecondsDay, 1.5}, {t + 60 * kSecondsDay, 0.75}, {t, 1.5} /* clock set back */,
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TPicks::WeightAt(picks.Records()[0], c.at), c.weight) << c.at;
    // Another query is a record of its own; refused: control characters, too long.
    EXPECT_TRUE(picks.Record("news", "https://a.example/", t + 30 * kSecondsDay));
    EXPECT_FALSE(picks.Record("q", "https://a.example/\n", t));
    EXPECT_FALSE(picks.Record("q", "", t));
    EXPECT_FALSE(picks.Record(std::string(300, 'q'), "https://a.example/", t));
    EXPECT_FALSE(picks.Record("q", "https://a.example/" + std::string(9000, 'x'), t));
    EXPECT_EQ(picks.Records().size(), 2u);
    // Over four months on, a single pick has fallen below a sixteenth, one and a half not yet:
    // the next pick forgets the one.
    EXPECT_TRUE(picks.Record("b", "https://b.example/", t + 160 * kSecondsDay));
    std::vector<std::string> left;
    for (const auto& r : picks.Records()) left.push_back(r.query);
    EXPECT_EQ(left, (std::vector<std::string>{"ne", "b"}));
}

TEST(Picks, AtMostTwoThousandTheHeaviestKept) {
    const std::int64_t t = 1700000000;
    TPicks picks;
    picks.Record("keep", "https://heavy.example/", t);
    picks.Record("keep", "https://heavy.example/", t);
    for (int i = 0; i < 2100; ++i) picks.Record("q", "https://l" + std::to_string(i) + ".example/", t + i);
    ASSERT_EQ(picks.Records().size(), TPicks::kMaxRecords);
    EXPECT_EQ(picks.Records()[0].address, "https://heavy.example/");
    // Of the equal ones the lighter (older) went first: the newest are all there.
    EXPECT_EQ(picks.Records().back().address, "https://l2099.example/");
    const TPicks again = TPicks::Parse(picks.Format(), t + 2099);
    EXPECT_EQ(again, picks);
}

TEST(Picks, FileTextRoundTripAndForeignLines) {
    TPicks picks;
    picks.Record("caf\xC3\xA9 cr", "https://cafe.example/?a=1&b=2#x", 1700000000);
    picks.Record("", "https://menu.example/", 1700000100);
    const std::string text = picks.Format();
    EXPECT_EQ(text, "Quorvel picks 1\n1.000000\t1700000000\tcafe cr\thttps://cafe.example/?a=1&b=2#x\n"
                    "1.000000\t1700000100\t\thttps://menu.example/\n");
    EXPECT_EQ(TPicks::Parse(text, 1700000100), picks);
    struct Case { const char* text; std::size_t records; } cases[] = {
        {"Quorvel picks 1\r\n2.5\t10\tq\thttps://a.example/\r\n", 1},
        {"Quorvel picks 2\n2.5\t10\tq\thttps://a.example/\n", 0},   // a later kind of file
        {"2.5\t10\tq\thttps://a.example/\n", 0},                    // no header
        {"Quorvel picks 1\nx\t10\tq\thttps://a.example/\n", 0},    // not numbers
        {"Quorvel picks 1\n2.5\t1e3\tq\thttps://a.example/\n", 0},
        {"Quorvel picks 1\n-1\t10\tq\thttps://a.example/\n", 0},   // no weight
        {"Quorvel picks 1\nnan\t10\tq\thttps://a.example/\n", 0},
        {"Quorvel picks 1\n2.5\t10\tQ\thttps://a.example/\n", 0},  // a query not as it is kept
        {"Quorvel picks 1\n2.5\t10\tq\t\n", 0},                    // no address
        {"Quorvel picks 1\n2.5\t10\tq\thttps://a.example/\tmore\n", 0},
        {"Quorvel picks 1\n2.5\t10\n\n2.5\t10\tq\thttps://b.example/", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(TPicks::Parse(c.text, 10).Records().size(), c.records) << c.text;
}

TEST(Picks, KeptInTheApplicationDataFolderReplacedWhole) {
    testenv::SetRegString(platform::RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                          "AppData", testenv::Join(testenv::TempDir(), "gone"));
    EXPECT_EQ(PicksFilePath(true), "");  // a folder that is not there is not made
    const std::string data = testenv::UseFreshApplicationData();
    EXPECT_FALSE(platform::DirectoryExists(testenv::Join(data, "Quorvel")));
    const std::string path = PicksFilePath(true);
    EXPECT_EQ(path, data + platform::kPathDelim + "Quorvel" + platform::kPathDelim + "picks");
    const std::int64_t t = 1700000000;
    TPicks picks;
    picks.Record("ne", "https://news.example/", t);
    ASSERT_TRUE(picks.Save(path, t));
    EXPECT_EQ(FileNames(testenv::Join(data, "Quorvel")), std::vector<std::string>{"picks"});  // no file written beside it stays
    TPicks read;
    ASSERT_TRUE(read.Load(path, t));
    EXPECT_EQ(read, picks);
    // Saved again over the old file: still whole, the new records in it.
    picks.Record("n", "https://n.example/", t + 1);
    ASSERT_TRUE(picks.Save(path, t + 1));
    ASSERT_TRUE(read.Load(path, t + 1));
    EXPECT_EQ(read, picks);
    EXPECT_TRUE(platform::RemoveFile(path));
    EXPECT_TRUE(platform::RemoveFile(path));  // gone already
    EXPECT_FALSE(read.Load(path, t + 1));
    EXPECT_TRUE(read.Records().empty());
    EXPECT_FALSE(platform::FileExists(path + ".bad"));  // a missing file is nothing to set aside
}

TEST(Picks, DecayIsMeasuredFromNowAndATimeAheadCountsAsNow) {
    const std::int64_t t = 1700000000, day = kSecondsDay;
    const std::string text = "Quorvel picks 1\n"
                             "1\t1700000000\ta\thttps://a.example/\n"
                             "4\t1700000000\tb\thttps://b.example/\n"
                             "1\t2000000000\tc\thttps://c.example/\n";  // ahead by years
    struct Case { std::int64_t now; std::vector<std::string> kept; } cases[] = {
        {t + day, {"a", "b", "c"}},
        // Over five months on, one pick has gone, four not yet, and the one ahead is as if
        // picked now.
        {t + 160 * day, {"b", "c"}},
    };
    for (const Case& c : cases) {
        const TPicks picks = TPicks::Parse(text, c.now);
        std::vector<std::string> kept;
        for (const auto& r : picks.Records()) kept.push_back(r.query);
        EXPECT_EQ(kept, c.kept) << c.now;
        ASSERT_FALSE(picks.Records().empty());
        EXPECT_EQ(picks.Records().back().time, c.now);
        EXPECT_EQ(TPicks::WeightAt(picks.Records().back(), c.now), 1.0);
    }
}

TEST(Picks, AFileThatCannotBeTakenIsSetAsideAndTheNextSaveStartsAfresh) {
    const std::string folder = testenv::TempDir(), path = testenv::Join(folder, "picks");
    const std::string record = "2\t1700000000\tq\thttps://a.example/\n";
    struct Case { const char* what; std::string text; std::uintmax_t size; } cases[] = {
        {"just too large", "Quorvel picks 1\n" + record, TPicks::kMaxFileBytes + 1},
        {"a later kind", "Quorvel picks 2\n" + record, 0},
        {"no header", record, 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        testenv::WriteFile(path + ".bad", "an older one");
        testenv::WriteFile(path, c.text);
        // Sparse where the system can: the size is what counts, not what is in it.
        if (c.size) std::filesystem::resize_file(path, c.size);
        const std::uintmax_t size = std::filesystem::file_size(path);
        TPicks picks;
        picks.Record("n", "https://n.example/", 1700000000);
        EXPECT_FALSE(picks.Load(path, 1700000000)) << c.what;
        EXPECT_TRUE(picks.Records().empty()) << c.what;
        EXPECT_FALSE(platform::FileExists(path)) << c.what;
        ASSERT_TRUE(platform::FileExists(path + ".bad")) << c.what;
        EXPECT_EQ(std::filesystem::file_size(path + ".bad"), size) << c.what;
        // Met at a save instead, it is set aside just as well, and the file is the picks alone.
        testenv::WriteFile(path, c.text);
        if (c.size) std::filesystem::resize_file(path, c.size);
        picks.Record("n", "https://n.example/", 1700000000);
        ASSERT_TRUE(picks.Save(path, 1700000000)) << c.what;
        EXPECT_EQ(std::filesystem::file_size(path + ".bad"), size) << c.what;
        EXPECT_EQ(testenv::ReadFile(path), picks.Format()) << c.what;
        EXPECT_EQ(picks.Records().size(), 1u) << c.what;
    }
}

TEST(Picks, TwoCopiesSavingInTurnKeepEachOthersPicks) {
    const std::string folder = testenv::TempDir(), path = testenv::Join(folder, "picks");
    const std::int64_t t = 1700000000;
    TPicks one, two;
    one.Load(path, t);
    two.Load(path, t);
    // Both pick the same link for "s", the first copy three times, the second once later on.
    for (int i = 0; i < 3; ++i) one.Record("s", "https://shared.example/", t);
    ASSERT_TRUE(one.Save(path, t));
    two.Record("s", "https://shared.example/", t + 10);
    two.Record("b", "https://b.example/", t + 10);
    ASSERT_TRUE(two.Save(path, t + 10));
    one.Record("a", "https://a.example/", t + 20);
    ASSERT_TRUE(one.Save(path, t + 20));
    TPicks read;
    ASSERT_TRUE(read.Load(path, t + 20));
    EXPECT_EQ(read, one);  // the saving copy ranks by the other's picks too
    std::map<std::string, double> weights;
    for (const auto& r : read.Records()) weights[r.query + " " + r.address] = TPicks::WeightAt(r, t + 20);
    EXPECT_EQ(weights.size(), 3u);
    EXPECT_EQ(weights.count("b https://b.example/"), 1u);
    EXPECT_EQ(weights.count("a https://a.example/"), 1u);
    EXPECT_NEAR(weights["s https://shared.example/"], 3.0, 1e-4);  // the heavier record
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"picks"});
}
}  // namespace

namespace {
TEST(FindIndexManyRanked, ThousandsOfMatchesInClassScoreAndMenuOrder) {
    // Enough matches for the counting sort, with equal scores and links without one among them.
    testenv::TTestTree t;
    TBookmarkNode& root = t.Root();
    std::vector<std::pair<std::uint64_t, float>> list;
    struct Expect { int cls; float score; int order; std::string caption; };
    std::vector<Expect> expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string url = "https://l" + std::to_string(i) + ".example/";
        const std::string caption = (i % 3 == 0 ? "Item " : i % 3 == 1 ? "An item " : "Xitem ") + std::to_string(i);
        t.Add(&root, caption, url)->Origin = 1;
        const float score = i % 5 == 0 ? 0.0f : static_cast<float>((i * 37) % 200);
        list.push_back({linkscore::AddressHash(url), score});
        expected.push_back({i % 3, score, i, caption});
    }
    TLinkScores scores;
    scores.AddProfile(1, TLinkScores::MakeProfile(list));
    TPicks picks;
    picks.Record("item", "https://l2999.example/", 1700000000);  // class (c): first of its class
    picks.Record("item", "https://l4.example/", 1700000000);     // class (b)
    picks.Record("item", "https://l4.example/", 1700000000);
    TFindIndex index;
    index.Build({{&root, false}}, &scores);
    index.UsePicks(&picks, 1700000000);
    std::stable_sort(expected.begin(), expected.end(), [](const Expect& a, const Expect& b) {
        const bool pa = a.order == 2999 || a.order == 4, pb = b.order == 2999 || b.order == 4;
        if (a.cls != b.cls) return a.cls < b.cls;
        if (pa != pb) return pa;
        return a.score > b.score;
    });
    std::vector<std::uint32_t> entries;
    index.Find("item", entries);
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) ASSERT_EQ(index.Row(entries[i]).caption, expected[i].caption) << i;
}
}  // namespace
