// Bookmark and exclude files in other scripts and encodings: the same bookmarks in Windows-1252,
// UTF-8 and UTF-8 with a byte-order mark give the same captions, in the process's UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "TestEnv.h"
#include "netscape_test_support.h"

using readertest::THarness;

namespace {
std::string Fixture(const std::string& name) { return std::string(QUORVEL_FIXTURES) + "/" + name; }

std::string ParseNetscapeFile(THarness& h, const std::string& name) {
    h.Step([&](TSourceReader& r) {
        r.BookmarkFile.Open(Fixture("netscape/" + name));
        r.ParseNetscapeLevel(&h.Menu);
        r.BookmarkFile.Close();
    });
    return h.Tree();
}

const char kNetscapeTree[] =
    "Caf\xC3\xA9 & Cr\xC3\xA8me #1\n"
    "  Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9""e \xE2\x80\x93 la recette \xE2\x80\x9Cmaison\xE2\x80\x9D #2"
    " -> http://www.example.fr/menu\n"
    "  Gr\xC3\xBC\xC3\x9F""e aus Z\xC3\xBCrich #2 -> http://www.example.de/\n"
    // 21 characters, "...", 21 characters: never half of one.
    "A\xC3\xB1o nuevo, se\xC3\xB1or Mu\xC3\xB1o...str\xC3\xB6m, fa\xC3\xA7""ade, na\xC3\xAFve\xE2\x80\xA6 #2"
    " -> http://www.example.es/\n";

TEST(InternationalFiles, NetscapeFileInWindows1252OrUtf8GivesTheSameCaptions) {
    for (const char* name : {"international-1252.htm", "international-utf8.htm"}) {
        THarness h;
        EXPECT_EQ(ParseNetscapeFile(h, name), kNetscapeTree) << name;
        // The progress signal shows the same text as the menu.
        ASSERT_FALSE(h.CurrentLog.Updates.empty());
        EXPECT_EQ(h.CurrentLog.Updates.front(), h.Menu.Items(0)->Items(0)->Caption()) << name;
    }
    // The UTF-8 export with a byte-order mark in front.
    THarness h;
    h.ParseNetscape("\xEF\xBB\xBF" + testenv::ReadFile(Fixture("netscape/international-utf8.htm")));
    EXPECT_EQ(h.Tree(), kNetscapeTree);
}

TEST(InternationalFiles, AUtf8ExcludeTermExcludesFromAWindows1252File) {
    // A byte-order mark before the first term is no part of it: otherwise the term would
    // never match.
    const std::string exclude = testenv::Join(testenv::TempDir(), "exclude.txt");
    testenv::WriteFile(exclude, "\xEF\xBB\xBF" "br\xC3\xBBl\xC3\xA9""e\r\nZ\xC3\xBCRICH\r\n");
    THarness h;
    h.Bookmarks.ExcludeFileName = exclude;
    h.Bookmarks.SetEnabled(false);
    ASSERT_EQ(h.Bookmarks.Exclude().size(), 2u);
    EXPECT_EQ(h.Bookmarks.Exclude()[0], "br\xC3\xBBl\xC3\xA9""e");
    // Only ASCII letters fold: "ZüRICH" matches "Zürich", "ü" and "Ü" would not.
    EXPECT_EQ(ParseNetscapeFile(h, "international-1252.htm"),
              "Caf\xC3\xA9 & Cr\xC3\xA8me #1\n"
              "A\xC3\xB1o nuevo, se\xC3\xB1or Mu\xC3\xB1o...str\xC3\xB6m, fa\xC3\xA7""ade, na\xC3\xAFve\xE2\x80\xA6 #2"
              " -> http://www.example.es/\n");
    // A Windows-1252 exclude file gives the same term.
    testenv::WriteFile(exclude, "br\xFBl\xE9""e\r\n");
    h.Bookmarks.SetEnabled(false);
    ASSERT_EQ(h.Bookmarks.Exclude().size(), 1u);
    EXPECT_EQ(h.Bookmarks.Exclude()[0], "br\xC3\xBBl\xC3\xA9""e");
    testenv::RemoveFile(exclude);
}

TEST(InternationalFiles, OperaHotListWithTheUtf8Header) {
    THarness h;
    h.Step([&](TSourceReader& r) {
        r.HotListFile.Open(Fixture("opera/international.adr"));
        r.ParseHotListLevel(&h.Menu);
        r.HotListFile.Close();
    });
    // The characters are written as themselves: the source and its strings are UTF-8.
    EXPECT_EQ(h.Tree(),
              "Ελληνικά #4\n"
              "  Αθήνα #6 -> http://el.example/Αθήνα\n"
              "中文网站 #4\n"
              // 60 Chinese characters: the first 21 and the last 21.
              "  北京欢迎你：一二三四五六七八九十一二三四五...四五六七八九十一二三四五六七八九十甲乙丙丁 #6"
              " -> http://zh.example/北京\n"
              "Café 😀 #6 -> http://fr.example/café\n");
}
}  // namespace
