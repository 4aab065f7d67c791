// The Netscape fixture files (tests/fixtures/netscape) through ParseNetscapeLevel and a real file.
#include <gtest/gtest.h>

#include <string>

#include "TestEnv.h"
#include "netscape_test_support.h"

using readertest::THarness;

namespace {
std::string ParseFixture(const std::string& name) {
    THarness h;
    h.Step([&](TSourceReader& r) {
        r.BookmarkFile.Open(std::string(QUORVEL_FIXTURES) + "/netscape/" + name);
        r.ParseNetscapeLevel(&h.Menu);
        r.BookmarkFile.Close();
    });
    return h.Tree();
}

TEST(NetscapeFixtures, Navigator4File) {
    // The file is Windows-1252, so its titles come in UTF-8.
    const std::string longTitle = "Menu du jour \xC3\xA0 la carte, tous les jours de la semaine";
    EXPECT_EQ(ParseFixture("navigator4.htm"),
              "Personal Toolbar Folder #1\n"
              "  Home page #2 -> http://home.example.com/\n"
              "  Search! #2 -> http://search.example.net/\n"
              "-\n"
              "Caf\xC3\xA9 &amp; Bar #1\n"
              "  " + TBookmarks::ShortenCaption(longTitle) +
              " #2 -> http://www.example.com/menu?day=1&amp;lang=fr\n"
              "  Empty #1\n"
              "Write to Jo #2 -> mailto:jo@example.com\n");
}

TEST(NetscapeFixtures, SplitHeadingEndsTheOuterFolderEarly) {
    EXPECT_EQ(ParseFixture("split-heading.htm"),
              "News #1\n  Sport daily #2 -> http://sport.example/\nNews daily #2 -> http://news.example/\n");
}

TEST(NetscapeFixtures, LowerCaseTagsWithLineFeedsGiveNothing) {
    EXPECT_EQ(ParseFixture("lowercase-lf.htm"), "");
}

TEST(NetscapeFixtures, CtrlZEndsTheFile) {
    EXPECT_EQ(ParseFixture("ctrl-z.htm"), "Before #2 -> http://before.example/\n");
}
}  // namespace
