// SearchBuffer: the byte search of the "nsreg.dat" pass, with its NUL and End rules.
#include <gtest/gtest.h>

#include <string>

#include <vector>

#include "controls/Bookmarks.h"
#include "platform/platform.h"

namespace {
using namespace std::string_literals;

struct Found { size_t start, end; };
Found Search(const std::string& data, size_t start, const std::string& pattern, size_t end, bool pastNul) {
    size_t matchEnd = 12345;
    const size_t at = SearchBuffer(data.c_str(), start, pattern, matchEnd, end, pastNul);
    if (at == kNotFound) {
        EXPECT_EQ(matchEnd, kNotFound);
    }
    return {at, matchEnd};
}

TEST(SearchBuffer, FindsTheFirstMatchInAnyCaseOfTheData) {
    const std::string d = "xxProFILElocationyyprofilelocation";
    Found f = Search(d, 0, "profilelocation", d.size(), false);
    EXPECT_EQ(f.start, 2u);
    EXPECT_EQ(f.end, 16u);  // the last matched byte
    f = Search(d, 3, "profilelocation", d.size(), false);
    EXPECT_EQ(f.start, 19u);
    EXPECT_EQ(f.end, 33u);
}

TEST(SearchBuffer, PatternIsNotLowerCased) {
    const std::string d = "ProfileLocation profilelocation";
    EXPECT_EQ(Search(d, 0, "Profile", d.size(), true).start, kNotFound);
    EXPECT_EQ(Search(d, 0, "profiLe", d.size(), true).start, kNotFound);
    EXPECT_EQ(Search(d, 0, "elocation p", d.size(), true).start, 6u);  // "eLocation p" in the data
    EXPECT_EQ(Search(d, 0, "n p", d.size(), true).start, 14u);
}

TEST(SearchBuffer, OnlyAsciiLettersAreFolded) {
    const std::string d = "\xC4" "bc [x] @y";
    EXPECT_EQ(Search(d, 0, "\xE4" "bc", d.size(), true).start, kNotFound);
    EXPECT_EQ(Search(d, 0, "\xC4" "bc", d.size(), true).start, 0u);
    EXPECT_EQ(Search(d, 0, "[x]", d.size(), true).start, 4u);
    EXPECT_EQ(Search(d, 0, "`y", d.size(), true).start, kNotFound);  // "@" is not "`"
    EXPECT_EQ(Search(d, 0, "@y", d.size(), true).start, 8u);
}

TEST(SearchBuffer, PastNulFalseStopsAtTheFirstNul) {
    const std::string d = "abc\0profilelocation\0"s;
    EXPECT_EQ(Search(d, 0, "profilelocation", d.size(), false).start, kNotFound);
    EXPECT_EQ(Search(d, 0, "profilelocation", kNotFound, false).start, kNotFound);
    EXPECT_EQ(Search(d, 4, "profilelocation", kNotFound, false).start, 4u);  // a start after it
    EXPECT_EQ(Search(d, 0, "abc", kNotFound, false).start, 0u);
}

TEST(SearchBuffer, PastNulTrueSearchesAcrossNulsUpToEnd) {
    const std::string d = "\0\0abc\0ProfileLocation\0tail"s;
    Found f = Search(d, 0, "profilelocation", d.size(), true);
    EXPECT_EQ(f.start, 6u);
    EXPECT_EQ(f.end, 20u);
    EXPECT_EQ(Search(d, 0, "profilelocation", 20, true).start, kNotFound);  // End cuts it
    EXPECT_EQ(Search(d, 0, "profilelocation", 21, true).start, 6u);
    EXPECT_EQ(Search(d, 7, "profilelocation", d.size(), true).start, kNotFound);
}

TEST(SearchBuffer, PartialMatchCutByNulOrEndIsNoMatch) {
    const std::string d = "profile\0location profi"s;
    EXPECT_EQ(Search(d, 0, "profilelocation", d.size(), true).start, kNotFound);
    EXPECT_EQ(Search(d, 0, "profile", 6, true).start, kNotFound);
    EXPECT_EQ(Search(d, 0, "profile", 7, true).start, 0u);
    EXPECT_EQ(Search(d, 17, "profile", d.size(), true).start, kNotFound);
    // A NUL byte never matches, not even a NUL in the pattern.
    EXPECT_EQ(Search(d, 0, "profile\0"s, d.size(), true).start, kNotFound);
}

TEST(SearchBuffer, StartAtOrPastEndFindsNothing) {
    const std::string d = "abc";
    EXPECT_EQ(Search(d, 3, "a", 3, true).start, kNotFound);
    EXPECT_EQ(Search(d, 5, "a", 3, true).start, kNotFound);
    EXPECT_EQ(Search(d, 0, "a", 0, true).start, kNotFound);
}

TEST(SearchBuffer, OverlappingCandidatesAndRepeats) {
    const std::string d = "ppprofilelocationprofilelocation";
    EXPECT_EQ(Search(d, 0, "profilelocation", d.size(), true).start, 2u);
    EXPECT_EQ(Search(d, 0, "aab", 6, true).start, kNotFound);
    const std::string e = "aaaab";
    EXPECT_EQ(Search(e, 0, "aab", e.size(), true).start, 2u);
    EXPECT_EQ(Search(e, 0, "AAB", e.size(), true).start, kNotFound);
}

TEST(SearchBuffer, FarMatchesAndNulsInLongData) {
    // Long stretches without a candidate of one case or the other, a match far off, and a NUL
    // far off that ends the search only when PastNul is false.
    std::string d(3000000, 'x');
    for (size_t i = 0; i < d.size(); i += 7) d[i] = 'P';  // upper-case candidates only
    d += "ProFileLocation";
    const size_t at = d.size() - 15;
    d += std::string(1, '\0') + std::string(2000000, 'p') + "profilelocation";
    EXPECT_EQ(Search(d, 0, "profilelocation", d.size(), true).start, at);
    EXPECT_EQ(Search(d, 0, "profilelocation", d.size(), false).start, at);
    EXPECT_EQ(Search(d, at + 1, "profilelocation", d.size(), true).start, d.size() - 15);
    EXPECT_EQ(Search(d, at + 1, "profilelocation", d.size(), false).start, kNotFound);
    EXPECT_EQ(Search(d, at + 1, "profilelocation", kNotFound, false).start, kNotFound);
    EXPECT_EQ(Search(d, 0, "profilelocation", kNotFound, false).start, at);
    const Found last = Search(d, at + 1, "profilelocation", d.size(), true);
    EXPECT_EQ(last.end, d.size() - 1);
    EXPECT_EQ(Search(d, at + 1, "profilelocation", d.size() - 1, true).start, kNotFound);
}

// A plain reading of the rule, to compare against on many generated inputs.
size_t Reference(const std::string& d, size_t start, const std::string& p, size_t& matchEnd, size_t end,
                 bool pastNul) {
    matchEnd = kNotFound;
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    for (size_t s = start;; ++s) {
        if (end != kNotFound && s >= end) return kNotFound;
        if (!pastNul && d[s] == '\0') return kNotFound;
        if (s >= d.size()) return kNotFound;
        if (d[s] == '\0' || lower(static_cast<unsigned char>(d[s])) != static_cast<unsigned char>(p[0])) continue;
        size_t k = 1;
        for (; k < p.size(); ++k) {
            const size_t q = s + k;
            if (q >= d.size() || (end != kNotFound && q >= end) || d[q] == '\0') break;
            if (lower(static_cast<unsigned char>(d[q])) != static_cast<unsigned char>(p[k])) break;
        }
        if (k == p.size()) {
            matchEnd = s + k - 1;
            return s;
        }
    }
}

TEST(SearchBuffer, AgreesWithAPlainReadingOfTheRule) {
    unsigned seed = 12345;
    auto next = [&] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0x7FFF; };
    const char alphabet[] = {'a', 'b', 'A', 'B', '\0', 'x'};
    const std::string patterns[] = {"ab", "aba", "a", "bb", "abab", "xa"};
    for (int round = 0; round < 20000; ++round) {
        std::string d;
        const size_t len = next() % 24;
        for (size_t i = 0; i < len; ++i) d += alphabet[next() % 6];
        const bool pastNul = next() % 2;
        const size_t start = len ? next() % (len + 1) : 0;
        size_t end = next() % (len + 2);
        if (end > len) end = len;
        if (!pastNul && next() % 3 == 0) end = kNotFound;  // d.c_str() ends in a NUL
        const std::string& p = patterns[next() % 6];
        size_t e1, e2;
        const size_t r1 = SearchBuffer(d.c_str(), start, p, e1, end, pastNul);
        const size_t r2 = Reference(d + '\0', start, p, e2, end, pastNul);
        ASSERT_EQ(r1, r2) << "round " << round;
        ASSERT_EQ(e1, e2) << "round " << round;
    }
}

}  // namespace

namespace {
// The cursor loop of the "nsreg.dat" pass over a fixture in the shape of a profile registry.
TEST(SearchBuffer, FindsTheProfileLocationsOfTheFixture) {
    std::string data;
    ASSERT_TRUE(platform::ReadWholeFile(std::string(QUORVEL_FIXTURES) + "/netscape/nsreg.dat", data));
    std::vector<std::string> values;
    size_t cursor = 0, matchEnd;
    while (SearchBuffer(data.data(), cursor, "profilelocation", matchEnd, data.size(), true) != kNotFound) {
        cursor = matchEnd + 1;
        while (cursor < data.size() && data[cursor] == '\0') ++cursor;
        if (cursor >= data.size()) break;
        values.push_back(data.substr(cursor, data.find('\0', cursor) - cursor));
    }
    EXPECT_EQ(values, (std::vector<std::string>{"C:\\Program Files\\Netscape\\Users\\jo",
                                                "C:\\Program Files\\Netscape\\Users\\work_profile"}));
}
}  // namespace
