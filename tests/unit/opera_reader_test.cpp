// ReadOperaHotList and ParseHotListLevel: finding the hotlist through "opera.ini",
// the line rules, the NAME and URL seeking, the overflow and exclude rules, the top item.
#include <gtest/gtest.h>

#include <string>

#include "TestEnv.h"
#include "netscape_test_support.h"

using readertest::CrLf;
using readertest::THarness;

namespace {

const std::string kHeader = CrLf({"Opera Hotlist version 2.0", "Options: encoding = utf8, version=3", ""});

std::string Link(const std::string& name, const std::string& url) {
    return CrLf({"#URL", "\tID=1", "\tNAME=" + name, "\tURL=" + url, "\tCREATED=1", ""});
}
std::string Folder(const std::string& name) { return CrLf({"#FOLDER", "\tID=2", "\tNAME=" + name, ""}); }
const std::string kEnd = CrLf({"-", ""});

TEST(OperaHotList, LinksAndFoldersInFileOrder) {
    THarness h;
    h.ParseHotList(kHeader + Link("L1", "http://1/") + Link("L2", "http://2/") + Folder("F") +
                   Link("F1", "http://f1/") + kEnd + Link("L3", "http://3/"));
    EXPECT_EQ(h.Tree(),
              "L1 #6 -> http://1/\nL2 #6 -> http://2/\nF #4\n  F1 #6 -> http://f1/\nL3 #6 -> http://3/\n");
    // The status is set at every level, the top one included.
    EXPECT_EQ(h.StatusLog.Updates, (std::vector<std::string>{"Opera HotList Items:", "Opera HotList Items:"}));
    EXPECT_EQ(h.CurrentLog.Updates, (std::vector<std::string>{"L1", "L2", "F1", "L3"}));
}

TEST(OperaHotList, NestedFoldersAndFolderEnds) {
    THarness h;
    h.ParseHotList(kHeader + Folder("A") + Folder("B") + Link("b", "u") + kEnd + Link("a", "v") + kEnd +
                   Folder("C") + kEnd);
    EXPECT_EQ(h.Tree(), "A #4\n  B #4\n    b #6 -> u\n  a #6 -> v\nC #4\n");
}

TEST(OperaHotList, DashAtTheTopLevelEndsTheParse) {
    THarness h;
    h.ParseHotList(kHeader + Link("L1", "u1") + kEnd + Link("L2", "u2"));
    EXPECT_EQ(h.Tree(), "L1 #6 -> u1\n");
}

TEST(OperaHotList, OpenersInAnyCase) {
    THarness h;
    h.ParseHotList(CrLf({"#Folder", "NAME=f1", "-", "#URL", "NAME=u1", "URL=1", "#url", "name=u2", "url=2",
                         "#FOLDERS", "Name=f2", "-", "#SEPARATOR", "#Folde", "NAME=x", "URL=y", "#URLX",
                         "NAME=u3", "URL=3"}));
    // "#SEPARATOR" and "#Folde" are passed over; "NAME=x" and "URL=y" are not entries at all;
    // "#URLX" opens a link.
    EXPECT_EQ(h.Tree(), "f1 #4\nu1 #6 -> 1\nu2 #6 -> 2\nf2 #4\nu3 #6 -> 3\n");
}

TEST(OperaHotList, LinesAreTrimmedAndValuesFollowTheFirstEquals) {
    THarness h;
    h.ParseHotList(std::string("  \t#URL \r\n\x01\tNAME= spaced = title \t\r\n URL=http://x/?a=b \r\n") +
                   "#URL\r\nNAMEwithout equals\r\nURL\r\n");
    ASSERT_EQ(h.Menu.Count(), 2);
    EXPECT_EQ(h.Menu.Items(0)->Caption(), " spaced = title");
    EXPECT_EQ(h.Menu.Items(0)->Address(), "http://x/?a=b");
    EXPECT_EQ(h.Menu.Items(1)->Caption(), "NAMEwithout equals");
    EXPECT_EQ(h.Menu.Items(1)->Address(), "URL");
}

TEST(OperaHotList, EmptyUrlIsShownAndDoesNothing) {
    THarness h;
    int fired = 0;
    h.Bookmarks.OnURL = [&](TObject*, std::string, std::string) { ++fired; };
    h.ParseHotList(CrLf({"#URL", "NAME=empty", "URL=", "#URL", "NAME=full", "URL=http://f/"}));
    EXPECT_EQ(h.Tree(), "empty #6\nfull #6 -> http://f/\n");
    TMenuItem& menu = h.Show();
    menu.Items(0)->Click();
    EXPECT_EQ(fired, 0);
    menu.Items(1)->Click();
    EXPECT_EQ(fired, 1);
}

TEST(OperaHotList, ExcludeTestSeesTheWholeNameLine) {
    THarness h;
    h.Bookmarks.SetExclude({"name"});
    h.ParseHotList(Link("L1", "u1") + Folder("F") + Link("L2", "u2") + kEnd);
    EXPECT_EQ(h.Tree(), "F #4\n");
    EXPECT_EQ(h.CurrentLog.Updates, (std::vector<std::string>{"L1", "L2"}));
}

TEST(OperaHotList, ExcludedTitleStillShowsInCurrentAndUrlIsNotTested) {
    THarness h;
    h.Bookmarks.SetExclude({"casino"});
    h.ParseHotList(Link("Big Casino", "u1") + Link("Fine", "http://casino.example/") + Link("Other", "u3"));
    EXPECT_EQ(h.Tree(), "Fine #6 -> http://casino.example/\nOther #6 -> u3\n");
    EXPECT_EQ(h.CurrentLog.Updates, (std::vector<std::string>{"Big Casino", "Fine", "Other"}));
}

TEST(OperaHotList, OverflowCountsAtTheOpener) {
    THarness h;
    h.Bookmarks.MaxMenuItems = 3;
    h.ParseHotList(Link("L1", "1") + Link("L2", "2") + Link("L3", "3") + Link("L4", "4"));
    EXPECT_EQ(h.Tree(), "L1 #6 -> 1\nL2 #6 -> 2\n>>\n  L3 #6 -> 3\n  L4 #6 -> 4\n");
}

TEST(OperaHotList, FoldersCountAndOpenTheirOwnCount) {
    THarness h;
    h.Bookmarks.MaxMenuItems = 3;
    h.ParseHotList(Link("L1", "1") + Link("L2", "2") + Folder("F") + Link("a", "a") + Link("b", "b") +
                   Link("c", "c") + kEnd + Link("L3", "3"));
    EXPECT_EQ(h.Tree(),
              "L1 #6 -> 1\nL2 #6 -> 2\n>>\n  F #4\n    a #6 -> a\n    b #6 -> b\n    >>\n"
              "      c #6 -> c\n  L3 #6 -> 3\n");
}

TEST(OperaHotList, EntryCutShortByTheEndStillCounts) {
    THarness h;
    h.Bookmarks.MaxMenuItems = 3;
    h.ParseHotList(Link("L1", "1") + Link("L2", "2") + CrLf({"#URL", "NAME=cut"}));
    EXPECT_EQ(h.Tree(), "L1 #6 -> 1\nL2 #6 -> 2\n>>\n");
}

TEST(OperaHotList, LinkWithoutNameTakesTheNextEntrysNameAndUrl) {
    THarness h;
    h.Bookmarks.MaxMenuItems = 3;
    h.ParseHotList(CrLf({"#URL", "URL=lost", "#URL", "NAME=second", "URL=2"}) + Link("third", "3"));
    // "URL=lost" comes before any NAME line and is passed over; one link, counted once.
    EXPECT_EQ(h.Tree(), "second #6 -> 2\nthird #6 -> 3\n");
}

TEST(OperaHotList, LinkWithoutUrlPassesOverFolderEnds) {
    THarness h;
    h.ParseHotList(Folder("F") + CrLf({"#URL", "NAME=no url"}) + kEnd + Link("later", "L") +
                   Link("deep", "D") + kEnd + Link("top", "T"));
    // The "-" that should end F is passed over while the URL is sought: "no url" takes the URL
    // of "later", "deep" stays in F, the next "-" ends F and "top" is at the top.
    EXPECT_EQ(h.Tree(), "F #4\n  no url #6 -> L\n  deep #6 -> D\ntop #6 -> T\n");
}

TEST(OperaHotList, FolderWithoutNameTakesTheNextNameLine) {
    THarness h;
    h.ParseHotList(CrLf({"#FOLDER", "ID=1", "-", "#URL", "NAME=inner", "URL=u", "-", "#URL", "NAME=x", "URL=y"}));
    // The folder takes "NAME=inner"; "URL=u" is passed over, "-" ends the folder, x follows.
    EXPECT_EQ(h.Tree(), "inner #4\nx #6 -> y\n");
}

TEST(OperaHotList, EndOfFileInsideAFolderKeepsWhatWasRead) {
    THarness h;
    h.ParseHotList(Folder("A") + Folder("B") + Link("b", "u"));
    EXPECT_EQ(h.Tree(), "A #4\n  B #4\n    b #6 -> u\n");
}

TEST(OperaHotList, LineFeedOnlyFileIsOneLineAndShowsNothing) {
    THarness h;
    h.ParseHotList("Opera Hotlist version 2.0\n\n#URL\n\tNAME=x\n\tURL=y\n");
    EXPECT_EQ(h.Tree(), "");
}

TEST(OperaHotList, LongNamesAreShortened) {
    THarness h;
    const std::string name = "0123456789012345678901234567890123456789012345678";
    h.ParseHotList(Link(name, "http://long/") + Folder(name));
    EXPECT_EQ(h.Menu.Items(0)->Caption(), TBookmarks::ShortenCaption(name));
    EXPECT_EQ(h.Menu.Items(1)->Caption(), TBookmarks::ShortenCaption(name));
}

TEST(OperaHotList, MillionNestedFoldersLoadPrintAndFree) {
    const int n = 1000000;
    std::string data;
    data.reserve(static_cast<size_t>(n) * 18 + 64);
    for (int i = 0; i < n; ++i) data += "#FOLDER\r\nNAME=F\r\n";
    data += "#URL\r\nNAME=deepest\r\nURL=d\r\n";
    THarness h;
    h.ParseHotList(data);
    EXPECT_EQ(h.StatusLog.Updates.size(), static_cast<size_t>(n) + 1);
    size_t items = 0, maxDepth = 0;
    std::string last;
    ForEachNode(h.Menu, [&](const TBookmarkNode& item, int depth) {
        ++items;
        maxDepth = std::max(maxDepth, static_cast<size_t>(depth));
        last = item.Caption();
    });
    EXPECT_EQ(items, static_cast<size_t>(n) + 1);
    EXPECT_EQ(maxDepth, static_cast<size_t>(n));
    EXPECT_EQ(last, "deepest");
}

TEST(OperaHotList, VeryLongNameLine) {
    const size_t size = testenv::IsWine() ? (16u << 20) : (128u << 20);
    std::string data = "#URL\r\n\tNAME=";
    data.append(size, 'n');
    data += "  \r\n\tURL=u\r\n";
    THarness h;
    h.ParseHotList(data);
    ASSERT_EQ(h.Menu.Count(), 1);
    EXPECT_EQ(h.Menu.Items(0)->Caption(), std::string(21, 'n') + "..." + std::string(21, 'n'));
}

// ReadOperaHotList with a real "opera.ini" in the (fresh, or under Wine the prefix's) Windows
// directory. Under Wine that directory is shared: whatever was there is put back.
class OperaReader : public ::testing::Test {
protected:
    void SetUp() override {
        windowsDir = testenv::UseFreshWindowsDir();
        ini = testenv::Join(windowsDir, "opera.ini");
        hadIni = platform::FileExists(ini);
        if (hadIni) savedIni = testenv::ReadFile(ini);
        dir = testenv::TempDir();
        h.Menu.Caption() = "menu";
    }
    void TearDown() override {
        if (hadIni) testenv::WriteFile(ini, savedIni);
        else testenv::RemoveFile(ini);
    }
    std::string WriteHotList(const std::string& data) {
        std::string path = testenv::Join(dir, "opera6.adr");
        testenv::WriteFile(path, data);
        return path;
    }
    void WriteIni(const std::string& hotList) {
        testenv::WriteFile(ini, "Opera Preferences version 2.1\r\n\r\n[User Prefs]\r\nHot List File Ver2=" +
                                    hotList + "\r\n");
    }

    THarness h;
    std::string windowsDir, ini, savedIni, dir;
    bool hadIni = false;
};

TEST_F(OperaReader, ReadsTheHotListNamedInOperaIni) {
    WriteIni(WriteHotList(kHeader + Link("L1", "http://1/") + Folder("F") + Link("F1", "http://f1/") + kEnd));
    h.Step(&TSourceReader::ReadOperaHotList);
    EXPECT_EQ(h.Tree(), "Opera HotList #3\n  L1 #6 -> http://1/\n  F #4\n    F1 #6 -> http://f1/\n");
    EXPECT_EQ(h.StatusLog.Updates, (std::vector<std::string>{"Opera HotList Items:", "Opera HotList Items:"}));
}

TEST_F(OperaReader, SectionAndKeyInAnyCaseAndQuotedPath) {
    const std::string path = WriteHotList(Link("L1", "u"));
    testenv::WriteFile(ini, "[USER PREFS]\r\nHOT LIST FILE VER2 = \"" + path + "\"\r\n");
    h.Step(&TSourceReader::ReadOperaHotList);
    EXPECT_EQ(h.Tree(), "Opera HotList #3\n  L1 #6 -> u\n");
}

TEST_F(OperaReader, TopItemOnlyWithChildren) {
    WriteIni(WriteHotList(kHeader));
    h.Step(&TSourceReader::ReadOperaHotList);
    EXPECT_EQ(h.Tree(), "");
    // Status was set: the file was open.
    EXPECT_EQ(h.StatusLog.Updates, (std::vector<std::string>{"Opera HotList Items:"}));

    h.Bookmarks.SetExclude({"drop"});
    WriteIni(WriteHotList(Link("drop 1", "1") + Link("drop 2", "2")));
    h.Step(&TSourceReader::ReadOperaHotList);
    EXPECT_EQ(h.Tree(), "");
}

TEST_F(OperaReader, EnoughExcludedLinksLeaveAnOverflowItemAndTheTopItemIsShown) {
    h.Bookmarks.MaxMenuItems = 3;
    h.Bookmarks.SetExclude({"drop"});
    WriteIni(WriteHotList(Link("drop 1", "1") + Link("drop 2", "2") + Link("drop 3", "3") +
                          Link("drop 4", "4") + Link("drop 5", "5")));
    h.Step(&TSourceReader::ReadOperaHotList);
    EXPECT_EQ(h.Tree(), "Opera HotList #3\n  >>\n    >>\n");
}

TEST_F(OperaReader, MissingPiecesSkipTheSourceWithoutStatus) {
    h.Step(&TSourceReader::ReadOperaHotList);  // no opera.ini
    testenv::WriteFile(ini, "[User Prefs]\r\nOther=1\r\n");
    h.Step(&TSourceReader::ReadOperaHotList);  // no key
    WriteIni(testenv::Join(dir, "missing.adr"));
    h.Step(&TSourceReader::ReadOperaHotList);  // no such file
    WriteIni(dir);
    h.Step(&TSourceReader::ReadOperaHotList);  // a directory is not a file
    testenv::WriteFile(ini, "Hot List File Ver2=" + WriteHotList(Link("L", "u")) + "\r\n");
    h.Step(&TSourceReader::ReadOperaHotList);  // a key before any section
    EXPECT_EQ(h.Tree(), "");
    EXPECT_TRUE(h.StatusLog.Updates.empty());
}

TEST_F(OperaReader, HostErrorsAreSwallowedAndWhatWasBuiltStays) {
    h.OnCurrentChange = [](const std::string& caption) {
        if (caption == "L2") throw Exception("host failed");
    };
    WriteIni(WriteHotList(Link("L1", "1") + Link("L2", "2") + Link("L3", "3")));
    bool leftOpen = true;
    EXPECT_NO_THROW(h.Step([&](TSourceReader& r) {
        r.ReadOperaHotList();
        leftOpen = r.HotListFile.IsOpen();
    }));
    EXPECT_EQ(h.Tree(), "Opera HotList #3\n  L1 #6 -> 1\n  L2 #6 -> 2\n");
    EXPECT_FALSE(leftOpen);
}

TEST_F(OperaReader, ByteTwentySixEndsTheFile) {
    WriteIni(WriteHotList(Link("L1", "1") + "\x1A" + Link("L2", "2")));
    h.Step(&TSourceReader::ReadOperaHotList);
    EXPECT_EQ(h.Tree(), "Opera HotList #3\n  L1 #6 -> 1\n");
}

}  // namespace
