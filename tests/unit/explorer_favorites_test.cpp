// The Internet Explorer Favorites reader over a real directory tree and the real
// "Favorites" registry value (under Wine, the prefix's registry; the value is put back after
// each test).
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "controls/Bookmarks.h"
#include "framework/Controls.h"
#include "framework/Menus.h"
#include "netscape_test_support.h"
#include "bookmarks/GivenInputs.h"
#include "platform/platform.h"

namespace {
using platform::RootKey;
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string OriginalFavorites() { return testenv::ReadRegString(RootKey::CurrentUser, kShellFolders, "Favorites"); }

// "caption|image|hint" per item, two spaces per depth level.
std::string Tree(const TBookmarkNode& root) {
    std::string out;
    ForEachNode(root, [&](const TBookmarkNode& item, int depth) {
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + std::string(item.Caption()) + "|" +
               std::to_string(item.Picture) + "|" + std::string(item.Address()) + "\n";
    });
    return out;
}

std::vector<std::string> Captions(const TBookmarkNode& item) {
    std::vector<std::string> out;
    for (int i = 0; i < item.Count(); ++i) out.emplace_back(item.Items(i)->Caption());
    return out;
}

class StatusLog : public TControlPeer {
public:
    void Changed(TControl&) override {}
    void Update(TControl& control) override { texts.push_back(control.Caption()); }
    std::vector<std::string> texts;
};

class Favorites : public ::testing::Test {
protected:
    void SetUp() override {
        original = OriginalFavorites();
        root = testenv::Join(testenv::TempDir(), "Favorites");
        testenv::MakeDir(root);
        SetValue(root);
        status.Peer = &statusLog;
        current.OnChange = [this](TObject*) { signals.push_back(current.Text()); };
        bm.Status = &status;
        bm.Current = &current;
        bm.ExplorerFolderImage = 4;
        bm.ExplorerLinkImage = 5;
        bm.SetMenu(&shown);
    }
    void TearDown() override {
        if (!original.empty()) SetValue(original);
        else if (!testenv::IsWine()) testenv::DeleteRegTree(RootKey::CurrentUser, kShellFolders);
        else SetValue("");  // the platform offers no way to delete a value: leave it empty
    }
    static void SetValue(const std::string& value) {
        testenv::SetRegString(RootKey::CurrentUser, kShellFolders, "Favorites", value);
    }
    std::string Path(const std::string& relative) const {
        if (relative.empty()) return root;
        std::string p = root;
        for (char c : "/" + relative) p += c == '/' ? platform::kPathDelim : c;
        return p;
    }
    void Dir(const std::string& relative) const { testenv::MakeDir(Path(relative)); }
    void Url(const std::string& relative, const std::string& url) const {
        testenv::WriteFile(Path(relative), "[DEFAULT]\r\nBASEURL=" + url + "\r\n[InternetShortcut]\r\nURL=" +
                                               url + "\r\nIDList=\r\n");
    }
    // The names a search of the folder yields, in its order (for cases that depend on it).
    std::vector<std::string> SearchOrder(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& e : platform::FindFiles(Path(relative) + platform::kPathDelim + "*.*", platform::faAnyFile))
            if (e.name != "." && e.name != "..") names.push_back(e.name);
        return names;
    }
    // The reader over the component's options and host controls, into menu.
    std::string Read() {
        const TReadOptions options = bm.Options();
        readertest::THostSignals signals(bm);
        TSourceReader reader(options, bm.InputsOrSystem(), builder, signals);
        reader.ReadExplorerFavorites();
        return Tree(menu);
    }
    // The component's menu once it takes over what was read.
    TMenuItem& Show() {
        bm.Adopt(builder.Take(), {});
        return shown;
    }

    std::string original, root;
    StatusLog statusLog;
    TLabel status{nullptr};
    TEdit current{nullptr};
    std::vector<std::string> signals;
    TTreeBuilder builder;
    TBookmarkNode& menu = *builder.Root;
    TMenuItem shown;
    TBookmarks bm{nullptr};
};
using V = std::vector<std::string>;

TEST_F(Favorites, AnEmptyFolderStillGetsTheTopItem) {
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n");
    EXPECT_EQ(menu.Items(0)->Count(), 0);
    EXPECT_FALSE(menu.Items(0)->IsLink());
    EXPECT_EQ(statusLog.texts, V{"Explorer Favorites:"});
    EXPECT_TRUE(signals.empty());
}

TEST_F(Favorites, TheTopItemGoesAfterWhatTheMenuHolds) {
    menu.Add(builder.MakeItem("first"));
    EXPECT_EQ(Read(), "first|-1|\nMS IE Favorites|3|\n");
}

TEST_F(Favorites, SubfoldersFirstThenLinksEachSortedWithoutRegardToCase) {
    for (const char* d : {"beta", "Alpha", "gamma"}) Dir(d);
    Url("b.url", "http://b/");
    Url("C.url", "http://c/");
    Url("A.url", "http://a/");
    EXPECT_EQ(Read(),
              "MS IE Favorites|3|\n"
              "  Alpha|4|\n  beta|4|\n  gamma|4|\n"
              "  A|5|http://a/\n  b|5|http://b/\n  C|5|http://c/\n");
    EXPECT_EQ(signals, (V{"A", "b", "C"}));
}

TEST_F(Favorites, LinksAreMenuLinks) {
    Url("Example.url", "http://example.com/");
    Read();
    std::vector<std::string> fired;
    bm.OnURL = [&](TObject*, std::string caption, std::string url) { fired.push_back(caption + " " + url); };
    Show().Items(0)->Items(0)->Click();
    EXPECT_EQ(fired, V{"Example http://example.com/"});
}

// The dot rule is for folders only: a dotted shortcut is a link like any other.
TEST_F(Favorites, DotFoldersAreLeftOutAndHiddenOnesShown) {
    Dir(".dot");
    Url(".dot/inside.url", "http://dot/");
    Url(".dotted.url", "http://dotted/");
    Dir("Hidden");
    Url("Hidden/secret.url", "http://hidden/");
    testenv::SetHidden(Path("Hidden"));
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  Hidden|4|\n    secret|5|http://hidden/\n  .dotted|5|http://dotted/\n");
    EXPECT_EQ(signals, (V{"secret", ".dotted"}));
}

TEST_F(Favorites, TheExtensionIsFoundInAnyLetterCase) {
    Url("Example.url", "http://lower/");
    Url("Upper.URL", "http://upper/");
    Url("Mixed.UrL", "http://mixed/");
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  Example|5|http://lower/\n  Mixed|5|http://mixed/\n"
                      "  Upper|5|http://upper/\n");
}

TEST_F(Favorites, OnlyLongNamesEndingInUrlAreLinks) {
    // Under Windows "*.URL" also matches the 8.3 name of "notes.urlx" (NOTES~1.URL).
    Url("notes.urlx", "http://not-a-link/");
    Url("readme.txt", "http://not-a-link/");
    Url("url", "http://not-a-link/");
    Url("x.url.bak", "http://not-a-link/");
    Url("kept.url", "http://kept/");
    if (testenv::IsWine()) {  // the premise: the search itself does yield it
        bool found = false;
        for (const auto& e : platform::FindFiles(Path("*.URL"), platform::faAnyFile)) found |= e.name == "notes.urlx";
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  kept|5|http://kept/\n");
}

TEST_F(Favorites, AnExcludeTermUrlRemovesEveryLinkButNoFolder) {
    Dir("News");
    Url("News/Daily.url", "http://daily/");
    Url("Example.url", "http://example.com/");
    bm.SetExclude({"uRL"});
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  News|4|\n");
    EXPECT_TRUE(signals.empty());  // excluded links are not signalled
}

TEST_F(Favorites, TheExcludeTestSeesTheFileNameOnly) {
    Dir("Sport");  // folders are never tested
    Url("Sport/Scores.url", "http://scores/");
    Url("Daily NEWS.url", "http://daily/");
    Url("Weather.url", "http://news.example/");  // the URL is not tested
    bm.SetExclude({"news", "sport"});
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  Sport|4|\n    Scores|5|http://scores/\n"
                      "  Weather|5|http://news.example/\n");
    bm.SetExclude({"res.url"});  // the name is tested with its extension
    menu.Clear();
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  Sport|4|\n  Daily NEWS|5|http://daily/\n"
                      "  Weather|5|http://news.example/\n");
}

TEST_F(Favorites, MaxMenuItemsFourWithTwoFoldersAndThreeLinks) {
    Dir("F1");
    Dir("F2");
    Url("L1.url", "http://1/");
    Url("L2.url", "http://2/");
    Url("L3.url", "http://3/");
    bm.MaxMenuItems = 4;
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  F1|4|\n  F2|4|\n  L1|5|http://1/\n  >>|-1|\n"
                      "    L2|5|http://2/\n    L3|5|http://3/\n");
    const TBookmarkNode& more = *menu.Items(0)->Items(3);
    EXPECT_FALSE(more.IsLink());
}

TEST_F(Favorites, ASubfolderInsideTheOverflowStartsItsOwnCount) {
    for (const char* d : {"F1", "F2", "F3"}) Dir(d);
    for (const char* l : {"F3/a.url", "F3/b.url", "F3/c.url", "top.url"}) Url(l, "http://x/");
    bm.MaxMenuItems = 3;
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  F1|4|\n  F2|4|\n  >>|-1|\n"
                      "    F3|4|\n      a|5|http://x/\n      b|5|http://x/\n      >>|-1|\n"
                      "        c|5|http://x/\n"
                      "    top|5|http://x/\n");
}

TEST_F(Favorites, FoldersThatShortenAlikeShowTheOneFoundLast) {
    const std::string head(21, 'H'), tail(21, 'T');
    const std::string one = head + "-one-" + tail, two = head + "-two-" + tail;
    ASSERT_EQ(TBookmarks::ShortenCaption(one), TBookmarks::ShortenCaption(two));
    Dir(one);
    Url(one + "/first.url", "http://first/");
    Dir(two);
    Url(two + "/second.url", "http://second/");
    const V order = SearchOrder("");
    const bool twoLast = std::find(order.begin(), order.end(), two) > std::find(order.begin(), order.end(), one);
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  " + TBookmarks::ShortenCaption(one) + "|4|\n" +
                          (twoLast ? "    second|5|http://second/\n" : "    first|5|http://first/\n"));
    // Both were read completely, in search order; the first one's items are freed.
    EXPECT_EQ(signals, (twoLast ? V{"first", "second"} : V{"second", "first"}));
}

TEST_F(Favorites, LinksThatShortenAlikeShowTheOneFoundLastUnderTheFirstKey) {
    const std::string head(21, 'h'), tail(21, 't');
    Url(head + "-one-" + tail + ".url", "http://one/");
    Url(head + "-two-" + tail + ".url", "http://two/");
    const V order = SearchOrder("");
    ASSERT_EQ(order.size(), 2u);
    const std::string lastUrl = order[1].find("-two-") != std::string::npos ? "http://two/" : "http://one/";
    const std::string caption = head + "..." + tail;
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  " + caption + "|5|" + lastUrl + "\n");
    EXPECT_EQ(signals, V{caption});
}

TEST_F(Favorites, ADirectoryNamedLikeAShortcutIsBothAFolderAndALink) {
    Dir("Dir.url");
    Url("Dir.url/inner.url", "http://inner/");
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  Dir.url|4|\n    inner|5|http://inner/\n  Dir|5|N/A\n");
    std::vector<std::string> fired;
    bm.OnURL = [&](TObject*, std::string, std::string url) { fired.push_back(url); };
    Show().Items(0)->Items(1)->Click();
    EXPECT_EQ(fired, V{"N/A"});  // a link that cannot be read opens "N/A"
}

TEST_F(Favorites, AShortcutNamedDotUrlHasAnEmptyCaption) {
    Url(".url", "http://dot-url/");
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  |5|http://dot-url/\n");
    EXPECT_EQ(signals, V{});  // the edit held "" already: no change
}

TEST_F(Favorites, AUrlOfMoreThan2047CharactersIsCut) {
    std::string url = "http://example.com/" + std::string(2048 - 19, 'a');
    ASSERT_EQ(url.size(), 2048u);
    Url("Long.url", url);
    Read();
    EXPECT_EQ(menu.Items(0)->Items(0)->Address(), url.substr(0, 2047));
}

TEST_F(Favorites, TheUrlIsReadWithTheProfileRules) {
    testenv::WriteFile(Path("Cased.url"), "[internetshortcut]\r\n  url  =  \"http://quoted/\"  \r\n");
    testenv::WriteFile(Path("Empty.url"), "[InternetShortcut]\r\nURL=\r\n");
    testenv::WriteFile(Path("NoKey.url"), "[InternetShortcut]\r\nIconIndex=1\r\n");
    testenv::WriteFile(Path("NoSection.url"), "[DEFAULT]\r\nURL=http://default/\r\n");
    testenv::WriteFile(Path("Blank.url"), "");
    testenv::WriteFile(Path("Title.url"), "[InternetShortcut]\r\nURL=http://t/\r\nTitle=Not this\r\n");
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  Blank|5|N/A\n  Cased|5|http://quoted/\n  Empty|5|\n"
                      "  NoKey|5|N/A\n  NoSection|5|N/A\n  Title|5|http://t/\n");
    std::vector<std::string> fired;
    bm.OnURL = [&](TObject*, std::string, std::string url) { fired.push_back(url); };
    Show().Items(0)->Items(2)->Click();  // an empty URL: the link does nothing
    EXPECT_TRUE(fired.empty());
}

TEST_F(Favorites, CurrentSignalsSubfoldersInSearchOrderThenTheLevelsLinksSorted) {
    Dir("S1");
    Url("S1/z.url", "http://z/");
    Url("S1/y.url", "http://y/");
    Dir("S2");
    Dir("S2/Deep");
    Url("S2/Deep/deep.url", "http://deep/");
    Url("S2/w.url", "http://w/");
    Url("b.url", "http://b/");
    Url("a.url", "http://a/");
    Url("excluded.url", "http://e/");
    bm.SetExclude({"excluded"});
    Read();
    const V order = SearchOrder("");
    const bool s1First = std::find(order.begin(), order.end(), "S1") < std::find(order.begin(), order.end(), "S2");
    const V s1{"y", "z"}, s2{"deep", "w"};
    V expected = s1First ? s1 : s2;
    for (const std::string& s : s1First ? s2 : s1) expected.push_back(s);
    expected.push_back("a");
    expected.push_back("b");
    EXPECT_EQ(signals, expected);
}

TEST_F(Favorites, EqualConsecutiveCaptionsAcrossLevelsGiveOneChange) {
    Dir("Sub");
    Url("Sub/Same.url", "http://sub/");
    Url("Same.url", "http://top/");
    Read();
    EXPECT_EQ(signals, V{"Same"});
}

TEST_F(Favorites, CaseVariantsOfOneNameAreOneEntry) {
    Url("Case.url", "http://first/");
    Url("CASE.url", "http://second/");
    const V order = SearchOrder("");
    if (order.size() < 2) GTEST_SKIP() << "the file system folds letter case";
    Read();
    ASSERT_EQ(menu.Items(0)->Count(), 1);
    const TBookmarkNode& link = *menu.Items(0)->Items(0);
    EXPECT_EQ(link.Caption(), order[1].substr(0, 4));  // the item found last, under the first key
    EXPECT_EQ(signals, V{order[0].substr(0, 4)});
    EXPECT_EQ(link.Address(), order[1] == "Case.url" ? "http://first/" : "http://second/");
}

TEST_F(Favorites, ExpandableStringsAreTakenAsStored) {
    Url("x.url", "http://x/");
    testenv::SetRegValue(RootKey::CurrentUser, kShellFolders, "Favorites", platform::RegExpandSz, root);
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  x|5|http://x/\n");
    menu.Clear();
    testenv::SetRegValue(RootKey::CurrentUser, kShellFolders, "Favorites", platform::RegExpandSz, "%QUORVEL_UNSET%");
    EXPECT_EQ(Read(), "");  // not expanded, so not a directory
}

TEST_F(Favorites, AValueIsTakenUpToItsFirstNul) {
    Url("x.url", "http://x/");
    testenv::SetRegValue(RootKey::CurrentUser, kShellFolders, "Favorites", platform::RegSz,
                         root + std::string("\0junk", 5));
    EXPECT_EQ(Read(), "MS IE Favorites|3|\n  x|5|http://x/\n");
}

TEST_F(Favorites, AMissingSourceIsSkippedSilently) {
    testenv::SetRegValue(RootKey::CurrentUser, kShellFolders, "Favorites", platform::RegDword,
                         std::string("\x01\0\0\0", 4));
    EXPECT_EQ(Read(), "");  // a value of another type
    SetValue("");
    EXPECT_EQ(Read(), "");
    SetValue(Path("missing"));
    EXPECT_EQ(Read(), "");
    Url("file.url", "http://f/");
    SetValue(Path("file.url"));
    EXPECT_EQ(Read(), "");  // a file, not a directory
    EXPECT_EQ(statusLog.texts, V(4, "Explorer Favorites:"));
    EXPECT_TRUE(signals.empty());
}

TEST_F(Favorites, ReloadPutsTheFavoritesFirstWithTheMetricsItIsGiven) {
    Dir("F1");
    Dir("F2");
    Url("L1.url", "http://1/");
    TGivenInputs metrics;
    metrics.MenuRow = 20;
    metrics.ScreenHeight = 140;
    bm.Inputs = &metrics;
    bm.Reload();
    EXPECT_EQ(bm.MaxMenuItems, 3);
    const TBookmarkNode& read = bm.Tree().Root();
    ASSERT_GE(read.Count(), 1);
    EXPECT_EQ(read.Items(0)->Caption(), "MS IE Favorites");
    EXPECT_EQ(Captions(*read.Items(0)), (V{"F1", "F2", ">>"}));
    EXPECT_EQ(statusLog.texts.at(0), "Explorer Favorites:");
}

TEST_F(Favorites, ADeepTreeIsReadWithoutRecursion) {
    // As deep as the platform's path length allows (about 2,000 levels natively, 4,096 bytes;
    // about 120 under Windows, 260 characters), with a link at the bottom.
    std::string relative = "d";
    int depth = 0;
    while (depth < 5000) {
        Dir(relative);
        if (!platform::DirectoryExists(Path(relative))) break;
        ++depth;
        relative += "/d";
    }
    relative.resize(relative.size() - 2);
    Url(relative + "/bottom.url", "http://bottom/");
    const bool bottomWritten = platform::FileExists(Path(relative + "/bottom.url"));
    RecordProperty("depth", depth);
    std::cout << "[ deep     ] " << depth << " levels\n";
    ASSERT_GT(depth, 50);
    Read();
    const TBookmarkNode* item = menu.Items(0);
    int reached = 0;
    while (item->Count() > 0 && item->Items(0)->Caption() == "d") {
        item = item->Items(0);
        ++reached;
    }
    // The deepest levels may be beyond what a search can open; every level that could be
    // searched is there.
    EXPECT_GE(reached, depth - 2);
    if (bottomWritten && reached == depth) {
        ASSERT_EQ(item->Count(), 1);
        EXPECT_EQ(item->Items(0)->Caption(), "bottom");
    }
}

TEST_F(Favorites, ManyEntriesInOneFolder) {
    V expected;
    for (int i = 0; i < 300; ++i) {
        Dir("folder" + std::to_string(1000 + i));
        expected.push_back("folder" + std::to_string(1000 + i));
    }
    for (int i = 0; i < 3000; ++i) {
        Url("link" + std::to_string(10000 + i) + ".url", "http://" + std::to_string(i) + "/");
        expected.push_back("link" + std::to_string(10000 + i));
    }
    bm.MaxMenuItems = 35;
    Read();
    V found;  // depth first: each ">>" is last at its level, so this is the menu order
    ForEachNode(*menu.Items(0), [&](const TBookmarkNode& item, int) {
        if (item.Caption() != ">>") found.emplace_back(item.Caption());
    });
    EXPECT_EQ(found, expected);
    EXPECT_EQ(signals.size(), 3000u);
}
}  // namespace
