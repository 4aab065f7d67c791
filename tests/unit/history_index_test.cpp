// The search over the visited pages: what is found, in which order, the cap, the rows, and
// input meant to break it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bookmarks/HistoryIndex.h"
#include "bookmarks/Picks.h"

namespace {

// Takes an index of visited pages from filling to search. Add receives each profile's pages, Build
// is given the test for bookmarked addresses, and the finished index holds each remaining address
// once. Find then fills a list of entry numbers, best first, and Row turns a number into caption,
// host, address and origin. Most tests use Built for the first half and Found for the second, and
// compare whole address lists, so a wrong order fails as surely as a missing page. UsePicks comes
// after Build and changes the ranking without another Build.
constexpr std::int64_t kNow = 1700000000;

// The addresses of the rows 'query' finds, in their order.
std::vector<std::string> Found(const THistoryIndex& index, const std::string& query, std::size_t most = 200) {
    std::vector<std::uint32_t> entries{12345};  // whatever was there goes
    index.Find(query, entries, most);
    std::vector<std::string> addresses;
    // Entry numbers mean something only to the index that gave them out, so they are turned into
    // addresses here, in the order Find left them.
    for (const std::uint32_t e : entries) addresses.push_back(index.Row(e).address);
    return addresses;
}

THistoryIndex Built(std::vector<std::pair<int, std::vector<TVisitedPage>>> profiles,
                    const std::set<std::string>& bookmarked = {}) {
    THistoryIndex index;
    // The pages are moved into the index, which is why the profiles are taken by value.
    for (auto& [origin, pages] : profiles) index.Add(origin, std::move(pages));
    // The view is copied into a string because this set can only be searched with its own key
    // type. The predicate refers to a local parameter, so it must not be called after this
    // function returns.
    index.Build([&](std::string_view address) { return bookmarked.count(std::string(address)) > 0; });
    return index;
}

TEST(HistoryIndexTest, FindsEveryPageWhoseTitleOrAddressHoldsEveryWord) {
    const THistoryIndex index = Built({{3, {{"Caf\xC3\xA9 Cr\xC3\xA8me", "https://cafe.example/", 5},
                                            {"Weather", "https://NEWS.example/today", 4},
                                            {"", "https://bare.example/rain", 3},
                                            {"Tom & Jerry", "https://toons.example/", 2}}}});
    // Each word may match in the title or the address on its own, but all of them must match
    // somewhere: "weather snow" finds nothing although "weather" alone would. A query without
    // words finds no page rather than every page.
    const struct {
        const char* query;
        std::vector<std::string> found;
    } cases[] = {
        {"CAFE creme", {"https://cafe.example/"}},              // folded both sides
        {"news weather", {"https://NEWS.example/today"}},       // one word each side
        {"rain", {"https://bare.example/rain"}},                // no title
        {"&", {"https://toons.example/"}},                      // a title's "&" is text
        {"weather snow", {}},
        {"  ", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(index, c.query), c.found) << c.query;
}

// A host several pages share is held once: a word is found in it, in what follows it, and across
// the two, and each page gives back its whole address.
TEST(HistoryIndexTest, FindsAWordInASharedHostAndAcrossItsEnd) {
    // The first three hosts are the same but for their capitals, and each address must still come
    // back in its own spelling. The scores fall in the order of the list, so pages of one class
    // are expected in that order.
    const THistoryIndex index = Built({{1, {{"One", "https://Shop.Example.org/cart?item=7", 5},
                                            {"Two", "https://shop.example.org", 4},
                                            {"Three", "https://shop.example.org#top", 3},
                                            {"Four", "https://other.example.net/org/shop", 2},
                                            {"Five", "https://other.example.net/", 1},
                                            {"Six", "mailto:shop@example.org", 0}}}});
    // "t/" needs the host's last letter and the slash after it, so it finds both pages of
    // other.example.net. "org shop" finds the fourth page through its path, since its host has no
    // "org".
    const struct {
        const char* query;
        std::vector<std::string> found;
    } cases[] = {
        {"shop.example", {"https://Shop.Example.org/cart?item=7", "https://shop.example.org", "https://shop.example.org#top"}},
        {"org/cart?item", {"https://Shop.Example.org/cart?item=7"}},    // across the host's end
        {"org#top", {"https://shop.example.org#top"}},
        {"net/org", {"https://other.example.net/org/shop"}},
        {"t/", {"https://other.example.net/org/shop", "https://other.example.net/"}},
        {"org shop", {"https://Shop.Example.org/cart?item=7", "https://shop.example.org", "https://shop.example.org#top",
                      "https://other.example.net/org/shop", "mailto:shop@example.org"}},
        {"org/shop four", {"https://other.example.net/org/shop"}},
        {"g/c", {"https://Shop.Example.org/cart?item=7"}},
        {"item=7 one", {"https://Shop.Example.org/cart?item=7"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(index, c.query), c.found) << c.query;
    // Entry 1 is the second page by input order and by score alike, so it can be read without a
    // search. Its host is in small letters although the first page spells it with capitals.
    EXPECT_EQ(index.Row(1).address, "https://shop.example.org");
    EXPECT_EQ(index.Row(1).host, "shop.example.org");
}

TEST(HistoryIndexTest, LeavesOutBookmarksAndKeepsEachAddressOnceUnderItsBestScore) {
    // Origin 4 is added before origin 2, so the tied page would show the wrong origin if the first
    // to arrive won. The bookmarked page has the highest score of all, which must not save it.
    const THistoryIndex index = Built(
        {{4, {{"Shared low", "https://shared.example/", 10}, {"Kept", "https://kept.example/", 1},
              {"Tied in four", "https://tied.example/", 7}}},
         {2, {{"Shared high", "https://shared.example/", 50}, {"Marked", "https://marked.example/", 99},
              {"Tied in two", "https://tied.example/", 7}}}},
        {"https://marked.example/"});
    // Six pages go in: one is bookmarked and two addresses come twice, which leaves three.
    EXPECT_EQ(index.Size(), 3u);
    // The shared page ranks by the better of its scores, 50, ahead of 7 and 1.
    EXPECT_EQ(Found(index, "example"),
              (std::vector<std::string>{"https://shared.example/", "https://tied.example/", "https://kept.example/"}));
    std::vector<std::uint32_t> entries;
    index.Find("shared", entries);
    ASSERT_EQ(entries.size(), 1u);
    // Title and origin must come from the same visit record, the one that won, and not be mixed
    // from both profiles.
    EXPECT_EQ(index.Row(entries[0]).caption, "Shared high");
    EXPECT_EQ(index.Row(entries[0]).origin, 2);
    // The list still holds the entry of the last search; Find replaces it, so the size is 1 again.
    index.Find("tied", entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(index.Row(entries[0]).origin, 2);  // a tie: the lower origin
    EXPECT_EQ(index.Row(entries[0]).caption, "Tied in two");
}

TEST(HistoryIndexTest, OrdersByClassThenScoreThenAddress) {
    // The scores run against the classes on purpose: the page that matches only in its address has
    // the highest, 90, and must still come last.
    const THistoryIndex index = Built({{1, {{"x.example in the address only", "https://a.example/paris", 90},
                                            {"Cityparis", "https://city.example/", 80},
                                            {"Weather in Paris", "https://weather.example/", 20},
                                            {"Paris guide", "https://guide.example/", 5},
                                            {"Paris", "https://paris-b.example/", 1},
                                            {"Paris", "https://paris-a.example/", 1},
                                            {"Old Paris", "https://old.example/", 60}}}});
    // Titles that begin with the word come first with scores 5, 1 and 1, and the two equal ones go
    // by address, though they were added the other way round. Next come the word starts with 60
    // and 20, then the match inside "Cityparis" with 80, then the address.
    EXPECT_EQ(Found(index, "paris"),
              (std::vector<std::string>{"https://guide.example/", "https://paris-a.example/", "https://paris-b.example/",
                                        "https://old.example/", "https://weather.example/", "https://city.example/",
                                        "https://a.example/paris"}));
    // Several words: a title that begins with the whole query, every word starting a word, every
    // word inside the title, one word in the address.
    const THistoryIndex words = Built({{1, {{"Cityparis Noguide", "https://noguide.example/", 99},
                                            {"Guide", "https://paris.example/", 98},
                                            {"Guide de Paris", "https://guide-fr.example/", 95},
                                            {"Paris guide", "https://guide.example/", 5}}}});
    // "Paris guide" leads with a score of 5 because its title begins with the whole query. With
    // "paris" typed twice it falls to the word starts, where "Guide de Paris" beats it by 95 to 5.
    EXPECT_EQ(Found(words, "paris gui"), (std::vector<std::string>{"https://guide.example/", "https://guide-fr.example/",
                                                                   "https://noguide.example/", "https://paris.example/"}));
    // A word twice: no title begins with the whole query.
    EXPECT_EQ(Found(words, "paris paris gui"), (std::vector<std::string>{"https://guide-fr.example/", "https://guide.example/",
                                                                         "https://noguide.example/", "https://paris.example/"}));
}

TEST(HistoryIndexTest, PicksForAQueryThatBeginsWithThisOneRankFirstInTheirClass) {
    THistoryIndex index = Built({{1, {{"News daily", "https://daily.example/", 90},
                                      {"News weekly", "https://weekly.example/", 50},
                                      {"News monthly", "https://monthly.example/", 10},
                                      {"Old news", "https://old.example/", 5}}}});
    TPicks picks;
    // A pick counts when its recorded query begins with the one now searched. The picks under "ne"
    // therefore count for "ne" but not for "news", while the one under "news" counts for both.
    picks.Record("news", "https://monthly.example/", kNow);
    picks.Record("ne", "https://weekly.example/", kNow);
    picks.Record("ne", "https://weekly.example/", kNow);
    picks.Record("newspaper", "https://old.example/", kNow);  // begins with "news": counts, in its class
    picks.Record("other", "https://daily.example/", kNow);    // not for this query
    index.UsePicks(&picks, kNow);
    // Only the monthly page gains within the first class; the other two keep their order by score,
    // 90 before 50. The old page was picked as well but stays behind, since a pick does not lift a
    // page out of its class.
    EXPECT_EQ(Found(index, "news"), (std::vector<std::string>{"https://monthly.example/", "https://daily.example/",
                                                              "https://weekly.example/", "https://old.example/"}));
    // Two picks put the weekly page before the monthly one with a single pick, and the daily page,
    // with none, follows despite its score of 90.
    EXPECT_EQ(Found(index, "ne"), (std::vector<std::string>{"https://weekly.example/", "https://monthly.example/",
                                                            "https://daily.example/", "https://old.example/"}));
    // The cap is applied after the picks are ranked, so the monthly page is kept although its
    // score of 10 is the lowest of its class.
    EXPECT_EQ(Found(index, "news", 2), (std::vector<std::string>{"https://monthly.example/", "https://daily.example/"}));
    // Without picks the plain order by score returns at once, with no new Build.
    index.UsePicks(nullptr, kNow);
    EXPECT_EQ(Found(index, "news").front(), "https://daily.example/");
}

TEST(HistoryIndexTest, ListsAtMostTheCapTheBestOfThem) {
    std::vector<TVisitedPage> pages;
    // Odd numbers give titles that begin with "page", even ones titles where it only starts a
    // word. The score equals the number, so the expected rows can be worked out.
    for (int i = 0; i < 500; ++i)
        pages.push_back({i % 2 ? "page " + std::to_string(i) : "A page " + std::to_string(i),
                         "https://site.example/" + std::to_string(i), static_cast<float>(i)});
    const THistoryIndex index = Built({{1, std::move(pages)}});
    const std::vector<std::string> found = Found(index, "page");
    ASSERT_EQ(found.size(), 200u);
    EXPECT_EQ(found.front(), "https://site.example/499");  // the titles that begin with it, the best first
    // There are 250 odd pages, more than the cap, so the list holds only those: the 200th is 499 -
    // 2 * 199 = 101.
    EXPECT_EQ(found.back(), "https://site.example/101");
    // With room for 300, all 250 odd pages are followed by 50 even ones from 498 down, and the
    // last is 498 - 2 * 49 = 400.
    EXPECT_EQ(Found(index, "page", 300).back(), "https://site.example/400");  // then the word starts
    EXPECT_TRUE(Found(index, "page", 0).empty());
}

TEST(HistoryIndexTest, RowsShowTitleElseAddressAndTheHostCut) {
    const std::string longTitle(300, 'x'), longHost = "https://" + std::string(100, '\xC3') + "/";
    std::string accented;
    // Each accented letter takes two bytes, so a cut that counted bytes could land in the middle
    // of one.
    for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";
    const THistoryIndex index = Built({{7, {{"Title", "https://user@www.Example.com:8080/path?q", 4},
                                            {"", "https://bare.example/" + accented, 3},
                                            {longTitle, "file:x", 2}}}});
    const struct {
        std::uint32_t entry;
        std::string caption, host, address;
    } cases[] = {
        {0, "Title", "www.Example.com", "https://user@www.Example.com:8080/path?q"},
        {1, ("https://bare.example/" + accented).substr(0, 21 + 239 * 2), "bare.example", "https://bare.example/" + accented},
        {2, std::string(255, 'x'), "", "file:x"},  // held to kMaxTitleBytes, then not cut further
    };
    for (const auto& c : cases) {
        const THistoryIndex::TRow row = index.Row(c.entry);
        EXPECT_EQ(row.caption, c.caption) << c.entry;
        EXPECT_EQ(row.host, c.host) << c.entry;
        EXPECT_EQ(row.address, c.address) << c.entry;  // whole: it is what is opened
        EXPECT_EQ(row.origin, 7);
    }
}

TEST(HistoryIndexTest, BadInputIsBounded) {
    std::vector<TVisitedPage> pages;
    pages.push_back({std::string(4 << 20, 'T'), "https://huge.example/", 1});
    // The length is given because the text holds a zero byte, where a plain C string would end.
    pages.push_back({"ctl", std::string("https://\x01\x02\x7f\0x.example/", 22), 1});
    pages.push_back({"", "", 9});  // no address: not a page
    // A NaN compares false with every number, so used as it is it would break the strict order a
    // sort relies on. The page must still be kept.
    pages.push_back({"nan", "https://nan.example/", std::numeric_limits<float>::quiet_NaN()});
    // A hundred thousand visits to one address, with seven titles and three scores between them,
    // must shrink to one entry.
    for (int i = 0; i < 100000; ++i) pages.push_back({"same " + std::to_string(i % 7), "https://same.example/", static_cast<float>(i % 3)});
    THistoryIndex index = Built({{1, std::move(pages)}});
    // The huge, control character, NaN and repeated addresses remain; the page without an address
    // is dropped.
    EXPECT_EQ(index.Size(), 4u);
    // The limit comes to 1519 bytes, although a title of 4 MiB went in: long titles are cut before
    // they are stored, and duplicates leave nothing behind.
    EXPECT_LE(index.Bytes(), 1000u + 4 * 16 + 255 + 200);
    EXPECT_EQ(Found(index, "ttt"), std::vector<std::string>{"https://huge.example/"});
    // The match lies after the zero byte, so both the search and the returned address must go by
    // length and not stop there.
    EXPECT_EQ(Found(index, "x.example"), std::vector<std::string>{std::string("https://\x01\x02\x7f\0x.example/", 22)});
    // A word of 1 MiB, longer than any text held, must simply fail to match, and "same" cannot
    // rescue the query because every word is needed.
    EXPECT_EQ(Found(index, std::string(1 << 20, 'q') + " same").size(), 0u);
    EXPECT_EQ(Found(index, "same").size(), 1u);
    // A cleared index can still be searched and finds nothing.
    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_TRUE(Found(index, "same").empty());
}

}  // namespace
