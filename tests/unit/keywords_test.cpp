// The browsers' keywords: the words' encoding, the substitution in each family's form, which
// keyword a query calls for, and the addresses refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookmarks/Keywords.h"
#include "bookmarks/WebAddress.h"

namespace {
TEST(Keywords, WordsPercentEncoded) {
    struct Case { const char* words; const char* encoded; } cases[] = {
        {"tokyo", "tokyo"},
        {"new york", "new%20york"},
        {"fish & chips", "fish%20%26%20chips"},
        {"c# 100%", "c%23%20100%25"},
        {"caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC", "caf%C3%A9%20%E6%9D%B1%E4%BA%AC"},
        {"a+b=c/d?e", "a%2Bb%3Dc%2Fd%3Fe"},
        {"-._~", "-._~"},
        {"\"quoted\"\t", "%22quoted%22%09"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PercentEncoded(c.words), c.encoded) << c.words;
}

TEST(Keywords, SubstitutionInEachFamilysForm) {
    using K = TKeywordKind;
    struct Case { const char* address; K kind; const char* words; const char* result; } cases[] = {
        {"https://en.wikipedia.org/wiki/Special:Search?search=%s", K::Firefox, "new york",
         "https://en.wikipedia.org/wiki/Special:Search?search=new%20york"},
        {"https://x.example/%s/and/%s", K::Firefox, "a&b", "https://x.example/a%26b/and/a%26b"},
        {"https://x.example/{searchTerms}", K::Firefox, "a", "https://x.example/{searchTerms}"},
        {"https://x.example/?q={searchTerms}&ie={inputEncoding}", K::Chromium, "100% #1",
         "https://x.example/?q=100%25%20%231&ie=UTF-8"},
        {"{google:baseURL}search?q={searchTerms}&{google:RLZ}{google:originalQueryForSuggestion}sourceid=chrome",
         K::Chromium, "tokyo", "https://www.google.com/search?q=tokyo&sourceid=chrome"},
        {"https://x.example/?q=%s", K::Chromium, "a", "https://x.example/?q=%s"},
        {"https://x.example/{unclosed", K::Chromium, "a", "https://x.example/{unclosed"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeywordAddress(c.address, c.words, c.kind), c.result) << c.address;
}

TEST(Keywords, WhatAQueryCallsFor) {
    TKeywords keywords;
    ASSERT_TRUE(keywords.Add({"w", "Wikipedia", "https://en.wikipedia.org/w/index.php?search=%s", 1, TKeywordKind::Firefox}));
    ASSERT_TRUE(keywords.Add({"Mail", "Webmail", "https://mail.example/", 1, TKeywordKind::Firefox}));
    ASSERT_TRUE(keywords.Add({"yt", "YouTube", "https://www.youtube.com/results?search_query={searchTerms}", 2,
                              TKeywordKind::Chromium}));
    ASSERT_TRUE(keywords.Add({"w", "Wiktionary", "https://en.wiktionary.org/?q={searchTerms}", 2, TKeywordKind::Chromium}));
    struct Case { const char* query; std::vector<std::uint32_t> found; const char* caption; const char* address; } cases[] = {
        {"w tokyo", {0, 3}, "Search Wikipedia for tokyo", "https://en.wikipedia.org/w/index.php?search=tokyo"},
        {"  W   new   york ", {0, 3}, "Search Wikipedia for new york",
         "https://en.wikipedia.org/w/index.php?search=new%20york"},
        {"w", {}, "", ""},               // a search without words is none
        {"w ", {}, "", ""},
        {"mail", {1}, "Webmail", "https://mail.example/"},  // a keyword alone opens its bookmark
        {"MAIL", {1}, "Webmail", "https://mail.example/"},
        {"mail bob", {}, "", ""},        // words for an address without a place for them
        {"yt cats & dogs", {2}, "Search YouTube for cats & dogs",
         "https://www.youtube.com/results?search_query=cats%20%26%20dogs"},
        {"wx tokyo", {}, "", ""},
        {"tokyo w", {}, "", ""},
        {"", {}, "", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> found{99};
        keywords.Match(c.query, found);
        EXPECT_EQ(found, c.found) << c.query;
        if (found.empty()) continue;
        EXPECT_EQ(keywords.Caption(found[0], c.query), c.caption) << c.query;
        EXPECT_EQ(keywords.Address(found[0], c.query), c.address) << c.query;
    }
}

TEST(Keywords, RefusedAndCapped) {
    TKeywords keywords;
    struct Case { TKeyword keyword; bool added; } cases[] = {
        {{"js", "Bookmarklet", "javascript:alert('%s')", 1, TKeywordKind::Firefox}, false},
        {{"all", "Only words", "%s", 1, TKeywordKind::Firefox}, false},    // words alone make no web address
        {{"@tabs", "Tabs", "chrome://tabs/?q={searchTerms}", 1, TKeywordKind::Chromium}, false},
        {{"f", "Files", "file:///c:/{searchTerms}", 1, TKeywordKind::Chromium}, false},
        {{"", "Nameless", "https://x.example/%s", 1, TKeywordKind::Firefox}, false},
        {{"two words", "Blank", "https://x.example/%s", 1, TKeywordKind::Firefox}, false},
        {{"ok", "Fine", "https://x.example/%s", 1, TKeywordKind::Firefox}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(keywords.Add(c.keyword), c.added) << c.keyword.address;
    // A template that is a web address can make none with the words in it: the opening checks
    // the address made, as every link's.
    EXPECT_FALSE(IsWebAddress(KeywordAddress("%s", "javascript:alert(1)", TKeywordKind::Firefox)));
    EXPECT_FALSE(TWebAddress::Check(KeywordAddress("{searchTerms}//x", "file:", TKeywordKind::Chromium)));
    // A thousand a profile: the next profile has its own thousand.
    for (int profile = 2; profile <= 3; ++profile)
        for (int i = 0; i < 1200; ++i)
            keywords.Add({"k" + std::to_string(i), "K", "https://k.example/?q=%s", profile, TKeywordKind::Firefox});
    EXPECT_EQ(keywords.Size(), 1 + 2 * TKeywords::kMaxPerProfile);
    EXPECT_EQ(keywords.All().back().keyword, "k999");
}
}  // namespace
