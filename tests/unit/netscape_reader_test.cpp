// ParseNetscapeLevel: line tests, position arithmetic, URL scan, exclude test,
// progress signals, separators and the overflow rule; deep nesting and long lines.
#include <gtest/gtest.h>

#include <string>

#include "TestEnv.h"
#include "netscape_test_support.h"

using readertest::CrLf;
using readertest::THarness;

namespace {

const std::string kTypical = CrLf({
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
    "<!-- A comment of the browser's,",
    "over three lines,",
    "none of them read -->",
    "<TITLE>Bookmarks for Jo</TITLE>",
    "<H1>Bookmarks for Jo</H1>",
    "",
    "<DL><p>",
    "    <DT><H3 ADD_DATE=\"903035588\">Personal Toolbar Folder</H3>",
    "<DD>Add bookmarks to this folder to see them displayed on the Personal Toolbar",
    "    <DL><p>",
    "        <DT><A HREF=\"http://home.example.com/\" ADD_DATE=\"1\" LAST_VISIT=\"2\">Home</A>",
    "        <DT><H3 FOLDED ADD_DATE=\"3\">Search</H3>",
    "        <DL><p>",
    "            <DT><A HREF=\"http://find.example.org/\" ADD_DATE=\"4\">Finder</A>",
    "        </DL><p>",
    "        <DT><A HREF=\"http://dir.example.net/\" ADD_DATE=\"5\">Directory!</A>",
    "    </DL><p>",
    "    <HR>",
    "    <DT><A HREF=\"http://www.example.org/a?b=c&d\" ADD_DATE=\"6\">Example &amp; Co</A>",
    "</DL><p>",
    "    <DT><A HREF=\"http://after.example/\">Never read</A>",
});

TEST(NetscapeReader, TypicalFileGivesFoldersLinksAndSeparatorsInFileOrder) {
    THarness h;
    h.ParseNetscape(kTypical);
    EXPECT_EQ(h.Tree(),
              "Personal Toolbar Folder #1\n"
              "  Home #2 -> http://home.example.com/\n"
              "  Search #1\n"
              "    Finder #2 -> http://find.example.org/\n"
              "  Directory! #2 -> http://dir.example.net/\n"
              "-\n"
              "Example &amp; Co #2 -> http://www.example.org/a?b=c&d\n");
    // Links are signalled, folders are not; every change is a new caption.
    EXPECT_EQ(h.CurrentLog.Updates,
              (std::vector<std::string>{"Home", "Finder", "Directory!", "Example &amp; Co"}));
    EXPECT_EQ(h.Changes, 4);
    EXPECT_TRUE(h.StatusLog.Updates.empty());  // the locator sets the status, not the parser
}

TEST(NetscapeReader, LinkItemsRaiseOnUrlWithCaptionAndHint) {
    THarness h;
    std::string got;
    h.Bookmarks.OnURL = [&](TObject* sender, std::string caption, std::string url) {
        EXPECT_EQ(sender, &h.Bookmarks);
        got = caption + "|" + url;
    };
    h.ParseNetscape(CrLf({"<DT><A HREF=\"http://x.example/\">X</A>", "<DT><H3>F</H3>"}));
    TMenuItem& menu = h.Show();
    menu.Items(0)->Click();
    EXPECT_EQ(got, "X|http://x.example/");
    got.clear();
    menu.Items(1)->Click();  // a folder has no click handler
    EXPECT_EQ(got, "");
}

TEST(NetscapeReader, FileWithoutListEndReadsToTheEndAtEveryLevel) {
    THarness h;
    h.ParseNetscape(CrLf({"<DL><p>", "<DT><H3>A</H3>", "<DL><p>", "<DT><H3>B</H3>",
                          "<DT><A HREF=\"u1\">one</A>", "<DT><A HREF=\"u2\">two</A>"}));
    EXPECT_EQ(h.Tree(), "A #1\n  B #1\n    one #2 -> u1\n    two #2 -> u2\n");
}

TEST(NetscapeReader, HeadingWithoutClosingBracketIsIgnoredAndItsListEndEndsTheLevelEarly) {
    THarness h;
    h.ParseNetscape(CrLf({
        "<DT><H3 ADD_DATE=\"1\">Outer</H3>",
        "<DL><p>",
        "  <DT><H3 ADD_DATE=\"2\"",  // tag continued on the next line
        "  FOLDED>Broken</H3>",
        "  <DL><p>",
        "    <DT><A HREF=\"in\">inside broken</A>",
        "  </DL><p>",                 // ends Outer early
        "  <DT><A HREF=\"after\">after broken</A>",
        "</DL><p>",                   // ends the top level
        "<DT><A HREF=\"never\">never</A>",
    }));
    EXPECT_EQ(h.Tree(), "Outer #1\n  inside broken #2 -> in\nafter broken #2 -> after\n");
}

TEST(NetscapeReader, LowerCaseTagsAreNotRecognised) {
    THarness h;
    h.ParseNetscape(CrLf({
        "<dt><h3>lower folder</h3>",
        "<dt><a href=\"x\">lower link</a>",
        "<DT><A href=\"x\">lower attribute</A>",
        "<DT><a HREF=\"x\">lower tag</a>",
        "<DT><H3>Upper</H3>",
        "</dl><p>",  // a lower-case list end does not end the folder
        "<DT><A HREF=\"y\">still inside</A>",
        "<hr>",
    }));
    EXPECT_EQ(h.Tree(), "Upper #1\n  still inside #2 -> y\n");
}

TEST(NetscapeReader, FirstMatchingTestDecidesTheLine) {
    THarness h;
    h.ParseNetscape(CrLf({
        "<DT><H3>Both</H3><A HREF=\"x\">link on heading line</A>",  // only the folder
        "<DT><A HREF=\"y\">link on the list end line</A></DL>",     // ends Both, no link
        "<HR><A HREF=\"z\">link on a rule line</A>",                 // a separator, no link
        "<DT><A HREF=\"w\">plain</A>",
    }));
    EXPECT_EQ(h.Tree(), "Both #1\n-\nplain #2 -> w\n");
}

TEST(NetscapeReader, ListEndBeforeAnyHeadingEndsTheWholeFile) {
    THarness h;
    h.ParseNetscape(CrLf({"<DT><A HREF=\"a\">a</A>", "</DL><p>", "<DT><A HREF=\"b\">b</A>",
                          "<DT><H3>F</H3>"}));
    EXPECT_EQ(h.Tree(), "a #2 -> a\n");
}

TEST(NetscapeReader, HeadingTitlePositions) {
    THarness h;
    h.ParseNetscape(CrLf({
        "<DT><H3 FOLDED ADD_DATE=\"1\">Title</H3>",
        "<DT><H3>No closing tag",      // no "<" after the ">": empty title
        "<H3<b>Lt first</b>",          // the first "<" before the first ">": empty title
        "<DT><H3>>Two brackets</H3>",  // the title starts after the first ">"
        "xx<H3>",                      // "<H3" then ">" with nothing after
    }));
    // Every heading opens a level that never ends (no list end): each nests in the one before.
    EXPECT_EQ(h.Tree(), "Title #1\n   #1\n     #1\n      >Two brackets #1\n         #1\n");
}

TEST(NetscapeReader, UrlScan) {
    THarness h;
    h.ParseNetscape(CrLf({
        "<DT><A HREF=\"http://q.example/a'b\" X=1>double quoted</A>",
        "<DT><A HREF='http://q.example/a\"b' X=1>single quoted</A>",
        "<DT><A HREF=http://u.example/x>unquoted to bracket</A>",
        "<DT><A HREF=http://u.example/y ADD_DATE=1>unquoted to blank</A>",
        "<DT><A HREF = \"http://s.example/\">blanks and equals skipped</A>",
        "<DT><A HREF=\"'http://l.example/'\">last quote counts</A>",
        "<DT><A HREF=\"http://b.example/a b\">cut at the blank</A>",
        "<DT><A HREFX=\"k\">text after HREF is taken as it comes</A>",
        "<DT><A NAME=\"n\" HREF=\"http://e.example/\" >blank before bracket</A>",
    }));
    EXPECT_EQ(h.Tree(),
              "double quoted #2 -> http://q.example/a'b\n"
              "single quoted #2 -> http://q.example/a\"b\n"
              "unquoted to bracket #2 -> http://u.example/x\n"
              "unquoted to blank #2 -> http://u.example/y\n"
              "blanks and equals skipped #2 -> http://s.example/\n"
              "last quote counts #2 -> http://l.example/\n"
              "cut at the blank #2 -> http://b.example/a\n"
              "text after HREF is taken as it comes #2 -> X=\"k\"\n"
              "blank before bracket #2 -> http://e.example/\n");
}

TEST(NetscapeReader, UrlScanNeverLooksAtTheLastCharacter) {
    THarness h;
    // The rest is "abc>": the scan sees "abc" only, so the URL is "abc" either way.
    h.ParseNetscape(CrLf({"<A HREF=abc>", "<A HREF=\"abc\">", "<A HREF=>"}));
    EXPECT_EQ(h.Tree(), " #2 -> abc\n #2 -> abc\n #2\n");
    THarness g;
    // "<A HREF=" ends the line: the skip stops before the last character, the rest is "=",
    // which holds no ">": the line is ignored.
    g.ParseNetscape(CrLf({"<A HREF=", "<A HREF", "<A X>"}));
    EXPECT_EQ(g.Tree(), "");
}

TEST(NetscapeReader, LinkLinesWithoutTheNeededPartsAreSkippedAndDoNotCount) {
    THarness h;
    h.Bookmarks.MaxMenuItems = 3;
    h.ParseNetscape(CrLf({
        "<DT><A HREF=\"a\">a</A>",
        "<DT><A NAME=\"x\">no href</A>",
        "<DT><A HREF=\"no-bracket\"",
        "<DT><H3 unclosed",
        "<DT><A HREF=\"b\">b</A>",
        "<DT><A HREF=\"c\">c</A>",
    }));
    EXPECT_EQ(h.Tree(), "a #2 -> a\nb #2 -> b\n>>\n  c #2 -> c\n");
}

TEST(NetscapeReader, EmptyTitles) {
    THarness h;
    h.ParseNetscape(CrLf({"<DT><A HREF=\"a\"></A>", "<DT><A HREF=\"b\">never closed",
                          "<DT><A HREF=\"c\"><IMG SRC=x>after image</A>"}));
    EXPECT_EQ(h.Tree(), " #2 -> a\n #2 -> b\n #2 -> c\n");
}

TEST(NetscapeReader, ExcludeTestSeesTheWholeRestOfTheLine) {
    THarness h;
    h.Bookmarks.SetExclude({"ads.example", "private"});
    h.ParseNetscape(CrLf({
        "<DT><A HREF=\"http://ads.example/\">Harmless title</A>",
        "<DT><A HREF=\"http://ok.example/\" TAGS=\"PRIVATE\">Also harmless</A>",
        "<DT><A HREF=\"http://ok.example/\">Kept</A> trailing private",
        "<DT><A HREF=\"http://ok.example/k\">Kept too</A>",
        "<DT><H3>private folder</H3>",  // folders are never tested
    }));
    EXPECT_EQ(h.Tree(), "Kept too #2 -> http://ok.example/k\nprivate folder #1\n");
    // Discarded links still show their caption in Current.
    EXPECT_EQ(h.CurrentLog.Updates,
              (std::vector<std::string>{"Harmless title", "Also harmless", "Kept", "Kept too"}));
}

TEST(NetscapeReader, ExcludeTermBeforeHrefIsNotTested) {
    THarness h;
    h.Bookmarks.SetExclude({"secret"});
    h.ParseNetscape(CrLf({"<DT secret><A HREF=\"http://x/\">x</A>"}));
    EXPECT_EQ(h.Tree(), "x #2 -> http://x/\n");
}

TEST(NetscapeReader, ExcludedLinksCountTowardTheOverflowRule) {
    THarness h;
    h.Bookmarks.MaxMenuItems = 5;
    h.Bookmarks.SetExclude({"drop"});
    h.ParseNetscape(CrLf({"<A HREF=\"1\">L1</A>", "<A HREF=\"2\">L2 drop</A>", "<A HREF=\"3\">L3</A>",
                          "<A HREF=\"4\">L4</A>", "<A HREF=\"5\">L5</A>"}));
    EXPECT_EQ(h.Tree(), "L1 #2 -> 1\nL3 #2 -> 3\nL4 #2 -> 4\n>>\n  L5 #2 -> 5\n");
}

TEST(NetscapeReader, OverflowOpenedByAnExcludedLinkStaysEmpty) {
    THarness h;
    h.Bookmarks.MaxMenuItems = 3;
    h.Bookmarks.SetExclude({"drop"});
    h.ParseNetscape(CrLf({"<A HREF=\"1\">L1</A>", "<A HREF=\"2\">L2</A>", "<A HREF=\"3\">drop</A>"}));
    EXPECT_EQ(h.Tree(), "L1 #2 -> 1\nL2 #2 -> 2\n>>\n");
}

TEST(NetscapeReader, AllThreeEntryKindsCountAndOnlyASeparatorGivesTheOverflowImage) {
    THarness h;
    h.Bookmarks.MaxMenuItems = 3;
    h.ParseNetscape(CrLf({
        "<A HREF=\"1\">L1</A>", "<HR>", "<HR>",          // the second rule opens ">>" #3
        "<A HREF=\"2\">L2</A>", "<DT><H3>F</H3>",        // the folder opens ">>" without image
        "<A HREF=\"in\">in</A>", "</DL>",
        "<A HREF=\"3\">L3</A>", "<A HREF=\"4\">L4</A>",  // L4 opens ">>" without image
    }));
    EXPECT_EQ(h.Tree(),
              "L1 #2 -> 1\n-\n>> #3\n  -\n  L2 #2 -> 2\n  >>\n    F #1\n      in #2 -> in\n"
              "    L3 #2 -> 3\n    >>\n      L4 #2 -> 4\n");
}

TEST(NetscapeReader, SubfolderStartsItsOwnCountInsideTheOverflowSubmenu) {
    THarness h;
    h.Bookmarks.MaxMenuItems = 3;
    h.ParseNetscape(CrLf({
        "<A HREF=\"1\">e1</A>", "<A HREF=\"2\">e2</A>", "<A HREF=\"3\">e3</A>",
        "<DT><H3>Sub</H3>",
        "<A HREF=\"s1\">s1</A>", "<A HREF=\"s2\">s2</A>", "</DL>",
        "<A HREF=\"4\">e4</A>", "<A HREF=\"5\">e5</A>",
    }));
    EXPECT_EQ(h.Tree(),
              "e1 #2 -> 1\ne2 #2 -> 2\n>>\n  e3 #2 -> 3\n  Sub #1\n    s1 #2 -> s1\n    s2 #2 -> s2\n"
              "  >>\n    e4 #2 -> 4\n    e5 #2 -> 5\n");
}

TEST(NetscapeReader, ByteTwentySixEndsTheFile) {
    THarness h;
    h.ParseNetscape("<A HREF=\"1\">one</A>\r\n<A HREF=\"2\">t\x1Awo</A>\r\n<A HREF=\"3\">three</A>\r\n");
    EXPECT_EQ(h.Tree(), "one #2 -> 1\n #2 -> 2\n");  // the cut line has no "<" after its ">"
}

TEST(NetscapeReader, LineFeedOnlyFileIsOneLine) {
    THarness h;
    h.ParseNetscape("<DL><p>\n<DT><H3>First</H3>\n<DL><p>\n<DT><A HREF=\"x\">x</A>\n</DL>\n"
                    "<DT><H3>Second</H3>\n</DL>\n");
    EXPECT_EQ(h.Tree(), "First #1\n");
}

TEST(NetscapeReader, LongTitlesAreShortenedAndUrlsAreNot) {
    THarness h;
    const std::string title46 = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";  // 46
    const std::string title45 = title46.substr(0, 45);
    const std::string url(5000, 'u');
    h.ParseNetscape(CrLf({"<A HREF=\"" + url + "\">" + title46 + "</A>",
                          "<A HREF=\"s\">" + title45 + "</A>", "<H3>" + title46 + "</H3>"}));
    ASSERT_EQ(h.Menu.Count(), 3);
    EXPECT_EQ(h.Menu.Items(0)->Caption(), "abcdefghijklmnopqrstu...z0123456789ABCDEFGHIJ");
    EXPECT_EQ(h.Menu.Items(0)->Address(), url);
    EXPECT_EQ(h.Menu.Items(1)->Caption(), title45);
    EXPECT_EQ(h.Menu.Items(2)->Caption(), "abcdefghijklmnopqrstu...z0123456789ABCDEFGHIJ");
    // A very long title gives the same caption as ShortenCaption of the whole.
    THarness g;
    const std::string longTitle = "Start of a long title" + std::string(100000, '-') + "and its very end...";
    g.ParseNetscape("<A HREF=\"x\">" + longTitle + "</A>");
    EXPECT_EQ(g.Menu.Items(0)->Caption(), TBookmarks::ShortenCaption(longTitle));
}

TEST(NetscapeReader, SameCaptionTwiceIsOneChange) {
    THarness h;
    h.ParseNetscape(CrLf({"<A HREF=\"1\">Same</A>", "<A HREF=\"2\">Same</A>", "<A HREF=\"3\">Other</A>"}));
    EXPECT_EQ(h.Changes, 2);
    EXPECT_EQ(h.CurrentLog.Updates.size(), 3u);  // painted every time all the same
}

TEST(NetscapeReader, ReadErrorsLeaveTheEntriesAlreadyAdded) {
    THarness h;
    h.OnCurrentChange = [](const std::string& caption) {
        if (caption == "boom") throw Exception("host failed");
    };
    EXPECT_THROW(h.Step([&](TSourceReader& r) {
        r.BookmarkFile.OpenBuffer(CrLf({"<H3>F</H3>", "<A HREF=\"1\">ok</A>",
                                        "<A HREF=\"2\">boom</A>", "<A HREF=\"3\">never</A>"}));
        r.ParseNetscapeLevel(&h.Menu);
    }), Exception);
    EXPECT_EQ(h.Tree(), "F #1\n  ok #2 -> 1\n  boom #2 -> 2\n");
}

// Folders are read with a stack of levels, not recursion: a file of a million headings without a
// list end nests a million levels. It must load and print, and the menu that shows it must be
// walked and freed, without overflowing the call stack.
TEST(NetscapeReader, MillionNestedHeadingsLoadPrintAndFree) {
    const int n = 1000000;
    std::string data;
    data.reserve(static_cast<size_t>(n) * 14 + 64);
    for (int i = 0; i < n; ++i) data += "<DT><H3>F</H3>\r\n";
    data += "<A HREF=\"deep\">deepest</A>\r\n";
    THarness h;
    h.ParseNetscape(data);
    size_t items = 0, maxDepth = 0, printed = 0;
    std::string last;
    ForEachNode(h.Menu, [&](const TBookmarkNode& item, int depth) {
        ++items;
        maxDepth = std::max(maxDepth, static_cast<size_t>(depth));
        printed += static_cast<size_t>(depth) * 2 + item.Caption().size() + 1;
        last = item.Caption();
    });
    EXPECT_EQ(items, static_cast<size_t>(n) + 1);
    EXPECT_EQ(maxDepth, static_cast<size_t>(n));
    EXPECT_EQ(last, "deepest");
    EXPECT_GT(printed, 0u);
    // The menu makes each level as it is walked into, and frees them all iteratively.
    TMenuItem& menu = h.Show();
    size_t shown = 0;
    ForEachMenuItem(menu, [&](const TMenuItem& item, int) {
        ++shown;
        last = item.Caption;
    });
    EXPECT_EQ(shown, static_cast<size_t>(n) + 1);
    EXPECT_EQ(last, "deepest");
    menu.Clear();
    EXPECT_EQ(menu.Count(), 0);
}

// A line of many megabytes without a CR: read once, cut in place, the URL taken once.
TEST(NetscapeReader, VeryLongLineIsReadInLinearTime) {
    const size_t size = testenv::IsWine() ? (32u << 20) : (256u << 20);
    std::string data = "<DT><A HREF=\"";
    data.reserve(size + 64);
    data.append(size, 'x');
    data += "\" ADD_DATE=\"1\">" + std::string(size / 4, 't') + "end</A>";
    THarness h;
    h.ParseNetscape(data);
    ASSERT_EQ(h.Menu.Count(), 1);
    EXPECT_EQ(h.Menu.Items(0)->Address().size(), size);
    EXPECT_EQ(h.Menu.Items(0)->Caption(), TBookmarks::ShortenCaption(std::string(size / 4, 't') + "end"));
}

TEST(NetscapeReader, VeryLongLineFromAFile) {
    // The same through the block reader of a real file: blocks appended to one line.
    const size_t size = testenv::IsWine() ? (8u << 20) : (64u << 20);
    std::string data = "<H3>" + std::string(size, 'h') + "</H3>";
    const std::string path = testenv::Join(testenv::TempDir(), "long.htm");
    testenv::WriteFile(path, data);
    data.clear();
    THarness h;
    h.Step([&](TSourceReader& r) {
        r.BookmarkFile.Open(path);
        r.ParseNetscapeLevel(&h.Menu);
        r.BookmarkFile.Close();
    });
    testenv::RemoveFile(path);
    ASSERT_EQ(h.Menu.Count(), 1);
    EXPECT_EQ(h.Menu.Items(0)->Caption(), "hhhhhhhhhhhhhhhhhhhhh...hhhhhhhhhhhhhhhhhhhhh");
}

}  // namespace
