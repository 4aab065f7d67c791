// The search index over the menu tree: what matches, in which order, the rows it shows, and
// input meant to break it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bookmarks/FindIndex.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/LinkTags.h"
#include "framework/Menus.h"
#include "tree_nodes.h"

namespace {

// The captions of the rows 'query' finds, in their order.
std::vector<std::string> FoundCaptions(const TFindIndex& index, const std::string& query) {
    std::vector<std::uint32_t> entries{12345};  // whatever was there goes
    index.Find(query, entries);
    std::vector<std::string> captions;
    for (std::uint32_t e : entries) captions.push_back(index.Row(e).caption);
    return captions;
}

// "Existing &Bookmarks" and "&Popular Web Sites" with links made for the cases below.
class FindIndexTest : public testing::Test {
protected:
    void SetUp() override {
        TBookmarkNode* chrome = Add(&bookmarks, "Google Chrome");
        TBookmarkNode* news = Add(Add(Add(chrome, "Work"), "Bookmarks bar"), "News");
        Add(news, "&BBC News", "https://www.bbc.co.uk/news", 12);
        Add(news, "Caf\xC3\xA9 cr\xC3\xA8me", "https://cafe.example/menu", 12);
        Add(news, "-");
        Add(news, "Tom && Jerry", "https://TOONS.example/Tom", 12);
        TBookmarkNode* more = Add(news, ">>");
        Add(more, "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 guide", "https://athens.example/", 12);
        Add(more, "Emoji \xF0\x9F\x98\x80 page", "https://emoji.example/", 12);
        TBookmarkNode* paris = Add(&bookmarks, "Paris");
        Add(paris, "Weather in Paris", "https://weather.example/paris", 4);
        Add(paris, "Paris Guide", "https://guide.example/", 4);
        Add(paris, "Cityparis", "https://city.example/", 4);
        Add(paris, "Travel", "https://travel.example/", 4);
        Add(paris, "Paris", "https://paris.example/", 4);
        TBookmarkNode* usa = Add(&bookmarks, "USA");
        Add(usa, "New York Times", "https://nytimes.example/", 4);
        Add(usa, "York New", "https://yn.example/", 4);
        Add(usa, "Newyorker", "https://newyorker.example/", 4);
        Add(Add(usa, "New"), "York", "https://y.example/", 4);
        Add(usa, "Times", "https://new-york.example/", 4);
        TBookmarkNode* search = Add(&catalogue, "Search", "Search engines");  // a description: not a link
        Add(search, "Google", "https://www.google.com/", 2);
    }
    void Build() { index.Build({{&bookmarks, false}, {&catalogue, true}}); }
    std::vector<std::string> Found(const std::string& query) const { return FoundCaptions(index, query); }
    TBookmarkNode* Add(TBookmarkNode* parent, const std::string& caption, const std::string& address = "",
                       int picture = -1) {
        return t.Add(parent, caption, address, picture);
    }
    testenv::TTestTree t;
    TBookmarkNode& bookmarks = *t.Add(&t.Root(), "Existing &Bookmarks");
    TBookmarkNode& catalogue = *t.Add(&t.Root(), "&Popular Web Sites");
    TFindIndex index;
};

using Captions = std::vector<std::string>;

TEST_F(FindIndexTest, EveryWordOccursInCaptionPathOrAddress) {
    Build();
    EXPECT_EQ(index.Size(), 16u);
    struct Case { const char* query; Captions found; } cases[] = {
        {"cafe", {"Caf\xC3\xA9 cr\xC3\xA8me"}},
        {"CAF\xC3\x89 CREME", {"Caf\xC3\xA9 cr\xC3\xA8me"}},
        {"\xCE\xB1\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1", {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 guide"}},
        {"\xF0\x9F\x98\x80", {"Emoji \xF0\x9F\x98\x80 page"}},
        {"bbc", {"BBC News"}},                       // "&" marks do not split a word
        {"tom & jerry", {"Tom & Jerry"}},
        {"toons", {"Tom & Jerry"}},                  // the address, folded
        {"chrome news", {"BBC News", "Caf\xC3\xA9 cr\xC3\xA8me", "Tom & Jerry",
                         "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 guide", "Emoji \xF0\x9F\x98\x80 page"}},
        {"bookmarks bar guide", {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 guide"}},  // path and caption
        {"popular google", {"Google"}},              // a root in the path
        {"existing", {}},                            // a root not in the path
        {"search engines", {}},                      // a folder's own Hint is no address
        {">>", {}},
        {"cafe toons", {}},                          // every word must match
        {"zzz", {}},
        {"", {}},
        {" \t  ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(c.query), c.found) << c.query;
}

TEST_F(FindIndexTest, OrderClassesThenMenuOrder) {
    Build();
    struct Case { const char* query; Captions found; } cases[] = {
        // (a) starts with the query, (b) starts a word, (c) in the caption, (d) elsewhere
        {"paris", {"Paris Guide", "Paris", "Weather in Paris", "Cityparis", "Travel"}},
        {"  New   YORK ", {"New York Times", "York New", "Newyorker", "York", "Times"}},
        {"york new", {"York New", "New York Times", "Newyorker", "York", "Times"}},
        {"york york", {"New York Times", "York New", "York", "Newyorker", "Times"}},  // begins none
        {"g", {"Google", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 guide", "Paris Guide",
               "Emoji \xF0\x9F\x98\x80 page", "BBC News", "Caf\xC3\xA9 cr\xC3\xA8me", "Tom & Jerry"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(c.query), c.found) << c.query;
}

TEST(FindIndexMany, ARareWordLooksOnlyAtWhatIsLeft) {
    // Among a thousand links the rare word is looked up first; the common one then only in the
    // few it left, and in their captions, paths and addresses alike.
    testenv::TTestTree t;
    TBookmarkNode& root = t.Root();
    TBookmarkNode* links = t.Add(&root, "Links");
    for (int i = 0; i < 1000; ++i) t.Add(&root, "Link " + std::to_string(i), "http://l.test/" + std::to_string(i));
    t.Add(links, "Kiwi", "http://k.test/");
    t.Add(&root, "Kiwi link", "http://k.test/");
    t.Add(&root, "Kiwi", "http://link.test/");
    t.Add(t.Add(&root, "Other"), "Kiwi", "http://k.test/");
    t.Add(&root, "Link kiwi", "http://k.test/");
    TFindIndex index;
    index.Build({{&root, false}});
    std::vector<std::uint32_t> entries;
    index.Find("link kiwi", entries);
    Captions found;
    for (std::uint32_t e : entries) found.push_back(index.Row(e).caption + " @ " + index.Row(e).host);
    EXPECT_EQ(found, (Captions{"Link kiwi @ k.test", "Kiwi link @ k.test", "Kiwi @ k.test", "Kiwi @ link.test"}));
}

TEST(FindIndexMany, AWordInsideAWordMayStartOneLaterInTheCaption) {
    // The first hit of a word in a caption may be inside a word while a later one starts a word:
    // letters, digits (which share what the index keeps of word starts two by two) and
    // non-ASCII characters alike.
    struct Case { const char* query; Captions found; };
    const auto check = [](std::vector<std::string> captions, std::vector<Case> cases) {
        testenv::TTestTree t;
        TBookmarkNode& root = t.Root();
        for (std::size_t i = 0; i < captions.size(); ++i)
            t.Add(&root, captions[i], "http://" + std::string(i + 1, 'k') + ".qq/");  // none of the queries
        TFindIndex index;
        index.Build({{&root, false}});
        for (const Case& c : cases) {
            EXPECT_EQ(FoundCaptions(index, c.query), c.found) << c.query;
        }
    };
    check({"Alphabet", "Alphabet bet", "Betamax", "Alpha betting"},
          {{"bet", {"Betamax", "Alphabet bet", "Alpha betting", "Alphabet"}},
           {"alphabet be", {"Alphabet bet", "Alphabet"}},  // the whole query begins the first caption
           {"bet alpha", {"Alphabet bet", "Alpha betting", "Alphabet"}},
           {"alphabet", {"Alphabet", "Alphabet bet"}}});
    check({"Lane", "Lane eve", "Route a3 2", "Route a3 3b", "\xCE\xB1\xCF\x89 \xCF\x89x", "\xCE\xB1\xCF\x89"},
          {{"e", {"Lane eve", "Lane", "Route a3 2", "Route a3 3b"}},
           {"3", {"Route a3 3b", "Route a3 2"}},  // "2" starts a word of the second: no "3" does
           {"b", {"Route a3 3b"}},
           {"\xCF\x89", {"\xCE\xB1\xCF\x89 \xCF\x89x", "\xCE\xB1\xCF\x89"}}});
}

TEST_F(FindIndexTest, RowsShowWhatTheMenuShows) {
    Add(&bookmarks, "a&&&b&", "http://user:secret@Example.COM:8080/x?y#z", 7);
    Add(&bookmarks, "Local", "http://[::1]:80/index.html");
    Add(&bookmarks, "Mail", "mailto:someone@example.com");
    TBookmarkNode* deep = Add(&bookmarks, "One");
    for (const char* name : {"Two", "Thr&ee", "Four", "Five"}) deep = Add(deep, name);
    Add(deep, "Deep", "https://deep.example/");
    Build();
    struct Case { const char* query; TFindIndex::TRow row; } cases[] = {
        {"bbc", {"BBC News", "Google Chrome \xE2\x80\xBA Work \xE2\x80\xBA Bookmarks bar \xE2\x80\xBA News",
                 "www.bbc.co.uk", 12, ""}},
        {"athens", {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 guide",
                    "Google Chrome \xE2\x80\xBA Work \xE2\x80\xBA Bookmarks bar \xE2\x80\xBA News", "athens.example", 12, ""}},
        {"popular", {"Google", "Popular Web Sites \xE2\x80\xBA Search", "www.google.com", 2, ""}},
        {"a&b", {"a&b", "", "Example.COM", 7, ""}},
        {"local", {"Local", "", "[::1]", -1, ""}},
        {"mail", {"Mail", "", "", -1, ""}},
        {"deep", {"Deep", "\xE2\x80\xA6 \xE2\x80\xBA Three \xE2\x80\xBA Four \xE2\x80\xBA Five", "deep.example", -1, ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> entries;
        index.Find(c.query, entries);
        ASSERT_EQ(entries.size(), 1u) << c.query;
        const TFindIndex::TRow row = index.Row(entries[0]);
        EXPECT_EQ(row.caption, c.row.caption) << c.query;
        EXPECT_EQ(row.path, c.row.path) << c.query;
        EXPECT_EQ(row.host, c.row.host) << c.query;
        EXPECT_EQ(row.image, c.row.image) << c.query;
        EXPECT_EQ(row.tags, c.row.tags) << c.query;
        EXPECT_EQ(index.Item(entries[0])->Picture, c.row.image) << c.query;
        EXPECT_NE(index.Item(entries[0])->Address().find(c.row.host), std::string::npos) << c.query;
    }
}

TEST(FindIndexTags, ATagWordFindsItsLinksAndShowsInTheirRows) {
    // Profile 1 tags its news address, kept in two folders; profile 2 has the same address
    // untagged; the catalogue (Tag 0) never has tags.
    testenv::TTestTree t;
    TBookmarkNode& root = t.Root();
    TBookmarkNode* firefox = t.Add(&root, "Mozilla Firefox");
    const auto link = [&](TBookmarkNode* folder, const std::string& caption, const std::string& url, int origin) {
        t.Add(folder, caption, url)->Origin = origin;
    };
    link(t.Add(firefox, "Toolbar"), "Front page", "https://news.example/", 1);
    link(t.Add(firefox, "Menu"), "News again", "https://news.example/", 1);
    link(firefox, "Daily Mail", "https://mail.example/", 1);
    link(firefox, "Weather", "https://weather.example/", 1);
    link(t.Add(&root, "Other profile"), "Front page", "https://news.example/", 2);
    link(&root, "Catalogue news", "https://news.example/", 0);
    TLinkTags tags;
    tags.AddProfile(1, TLinkTags::MakeProfile({{linkscore::AddressHash("https://news.example/"), "News, D\xC3\xA4ily"},
                                               {linkscore::AddressHash("https://weather.example/"), "forecast"}}));
    TFindIndex index;
    index.Build({{&root, false}}, nullptr, &tags);
    struct Case { const char* query; Captions found; } cases[] = {
        // A tag is matched as the address is: after every caption that holds the word.
        {"daily", {"Daily Mail", "Front page", "News again"}},
        {"news daily", {"Front page", "News again"}},  // a tag and a tag of the same link
        {"front news", {"Front page", "Front page"}},  // the address, in both profiles
        {"forecast", {"Weather"}},
        {"toolbar daily", {"Front page"}},             // the path and a tag
        {"example/news", {}},                          // no hit spans the address and the tags
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoundCaptions(index, c.query), c.found) << c.query;
    }
    std::vector<std::uint32_t> entries;
    index.Find("front", entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(index.Row(entries[0]).tags, "News, D\xC3\xA4ily");
    EXPECT_EQ(index.Row(entries[0]).path, "Mozilla Firefox \xE2\x80\xBA Toolbar");
    EXPECT_EQ(index.Row(entries[1]).tags, "") << "the same address in another profile";

    // Without tags the index holds what it held before they existed.
    TFindIndex plain, noTags;
    const TLinkTags none;
    plain.Build({{&root, false}});
    noTags.Build({{&root, false}}, nullptr, &none);
    EXPECT_EQ(noTags.Bytes(), plain.Bytes());
    EXPECT_LT(plain.Bytes(), index.Bytes());
}

TEST_F(FindIndexTest, BuildingAgainReplacesAndClearEmpties) {
    Build();
    Build();
    EXPECT_EQ(Found("bbc"), Captions{"BBC News"});
    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(Found("bbc"), Captions{});
    index.Build({});
    EXPECT_EQ(Found("bbc"), Captions{});
}

TEST(FindIndexHostile, HugeQueriesCaptionsAndPathsNeitherCrashNorHang) {
    testenv::TTestTree t;
    TBookmarkNode& root = t.Root();
    // A caption of a megabyte of two-byte characters: a cut by bytes would split one.
    std::string huge = "x";
    while (huge.size() < (1u << 20)) huge += "\xC3\xA9";
    t.Add(&root, huge, "https://" + huge + "/");
    // A path of a million levels.
    TBookmarkNode* deep = &root;
    for (int i = 0; i < 1000000; ++i) deep = t.Add(deep, "L" + std::to_string(i));
    t.Add(deep, "Bottom", "https://bottom.example/");
    TFindIndex index;
    index.Build({{&root, false}});
    ASSERT_EQ(index.Size(), 2u);

    std::vector<std::uint32_t> entries;
    index.Find("xe", entries);
    ASSERT_EQ(entries.size(), 1u);
    const TFindIndex::TRow row = index.Row(entries[0]);
    EXPECT_EQ(row.caption, "x" + std::string(huge, 1, 259 * 2));  // 260 characters
    EXPECT_EQ(row.host, row.caption);

    index.Find("l999999", entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(index.Row(entries[0]).path,
              "\xE2\x80\xA6 \xE2\x80\xBA L999997 \xE2\x80\xBA L999998 \xE2\x80\xBA L999999");
    index.Find("l0 bottom", entries);
    EXPECT_EQ(entries.size(), 1u);

    std::string query;
    while (query.size() < 10000) query += "\xF0\x9F\x98\x80 e";
    index.Find(query, entries);
    EXPECT_TRUE(entries.empty());
    index.Find(std::string(10000, 'e'), entries);
    EXPECT_EQ(entries.size(), 1u);
    index.Find(huge.substr(0, 9999), entries);
    EXPECT_EQ(entries.size(), 1u);

    TBookmarkNode& empty = *t.Add(&t.Root(), "empty");
    index.Build({{&empty, true}});
    EXPECT_EQ(index.Size(), 0u);
    index.Find("e", entries);
    EXPECT_TRUE(entries.empty());
}
}  // namespace
