// TBookmarks itself: MaxMenuItems, the overflow rule, captions, the exclude list and
// its file, the Enabled and Menu setters, progress signals and MenuItemClick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "controls/Bookmarks.h"
#include "framework/Controls.h"
#include "framework/Menus.h"
#include "bookmarks/TreeBuilder.h"
#include "bookmarks/GivenInputs.h"
#include "platform/platform.h"

namespace {
using platform::RootKey;

std::vector<std::string> Captions(const TMenuItem& item) {
    std::vector<std::string> out;
    for (int i = 0; i < item.Count(); ++i) out.push_back(item.Items(i)->Caption);
    return out;
}

std::vector<std::string> Captions(const TBookmarkNode& node) {
    std::vector<std::string> out;
    for (const TBookmarkNode* child = node.First(); child; child = child->Next()) out.emplace_back(child->Caption());
    return out;
}

TMenuItem* Entry(const std::string& caption) {
    auto* item = new TMenuItem(nullptr);
    item->Caption = caption;
    return item;
}

// Records what the component asks of its two host controls.
class SignalPeer : public TControlPeer {
public:
    void Changed(TControl&) override {}
    void Update(TControl& control) override { updates.push_back(control.Caption()); }
    std::vector<std::string> updates;  // the text shown at each Update
};

// A component wired as the main form wires it, over an environment with no bookmark source:
// every source the readers look at is given as missing, on both backends.
class Component : public ::testing::Test {
protected:
    void SetUp() override {
        inputs.ShellFolders["Favorites"] = "";
        inputs.Navigator = "";
        inputs.Users.emplace();
        dir = testenv::TempDir();
        inputs.Windows = dir;
        bm.Inputs = &inputs;
        excludePath = testenv::Join(dir, "exclude.txt");
        status.Peer = &statusPeer;
        current.OnChange = [this](TObject*) { changes.push_back(current.Text()); };
        bm.Status = &status;
        bm.Current = &current;
        bm.ExcludeFileName = excludePath;
    }
    int Reloads() const {
        int n = 0;
        for (const std::string& s : statusPeer.updates) n += s == "Explorer Favorites:";
        return n;
    }

    TGivenInputs inputs;
    std::string dir, excludePath;
    SignalPeer statusPeer;
    TLabel status{nullptr};
    TEdit current{nullptr};
    std::vector<std::string> changes;
    TMenuItem menu;
    TBookmarks bm{nullptr};
};

TEST(MaxMenuItems, FormulaAndBounds) {
    EXPECT_EQ(TBookmarks::MaxMenuItemsFor(19, 749), 35);
    EXPECT_EQ(TBookmarks::MaxMenuItemsFor(20, 140), 3);
    EXPECT_EQ(TBookmarks::MaxMenuItemsFor(20, 139), 0);
    EXPECT_EQ(TBookmarks::MaxMenuItemsFor(0, 749), 0);
    EXPECT_EQ(TBookmarks::MaxMenuItemsFor(19, 0), 0);
    EXPECT_EQ(TBookmarks::MaxMenuItemsFor(-19, -749), 0);
    EXPECT_EQ(TBookmarks::MaxMenuItemsFor(1, 2147483647), 2147483643);
}

TEST_F(Component, ReloadTakesMaxMenuItemsFromThePlatformMetrics) {
    bm.SetMenu(&menu);
    struct Case { int r, h, expected; };
    for (Case c : {Case{20, 140, 3}, Case{20, 139, 0}, Case{19, 749, 35}, Case{0, 749, 0}, Case{19, -1, 0}}) {
        inputs.MenuRow = c.r;
        inputs.ScreenHeight = c.h;
        bm.MaxMenuItems = -7;
        bm.Reload();
        EXPECT_EQ(bm.MaxMenuItems, c.expected) << c.r << " " << c.h;
    }
}

// The overflow rule over a tree of its own: entries are nodes of the tree, made as readers make them.
struct TLevelTree {
    TTreeBuilder builder;
    TBookmarkNode& root = *builder.Root;
    TBookmarkNode* Entry(const std::string& caption) { return builder.MakeItem(caption); }
    TMenuLevel Level(TBookmarkNode* node, int max) { return builder.Level(node, max); }
};

TEST(OverflowRule, OneLevelOfFiveWithThree) {
    TLevelTree t;
    TMenuLevel level = t.Level(&t.root, 3);
    for (const char* e : {"e1", "e2", "e3", "e4", "e5"}) level.Place(t.Entry(e));
    ASSERT_EQ(Captions(t.root), (std::vector<std::string>{"e1", "e2", ">>"}));
    const TBookmarkNode& more = *t.root.Items(2);
    EXPECT_EQ(more.Picture, -1);
    EXPECT_EQ(more.Address(), "");
    EXPECT_FALSE(more.IsLink());
    ASSERT_EQ(Captions(more), (std::vector<std::string>{"e3", "e4", ">>"}));
    EXPECT_EQ(Captions(*more.Items(2)), (std::vector<std::string>{"e5"}));
}

TEST(OverflowRule, NineEntriesWithFive) {
    TLevelTree t;
    TMenuLevel level = t.Level(&t.root, 5);
    for (int i = 1; i <= 9; ++i) level.Place(t.Entry("e" + std::to_string(i)));
    ASSERT_EQ(Captions(t.root), (std::vector<std::string>{"e1", "e2", "e3", "e4", ">>"}));
    ASSERT_EQ(Captions(*t.root.Items(4)), (std::vector<std::string>{"e5", "e6", "e7", "e8", ">>"}));
    EXPECT_EQ(Captions(*t.root.Items(4)->Items(4)), (std::vector<std::string>{"e9"}));
}

TEST(OverflowRule, ZeroMeansNoLimit) {
    TLevelTree t;
    TMenuLevel level = t.Level(&t.root, 0);
    for (int i = 0; i < 1000; ++i) level.Place(t.Entry("e"));
    EXPECT_EQ(t.root.Count(), 1000);
}

TEST(OverflowRule, ASubfolderAfterTheOverflowStartsItsOwnCount) {
    TLevelTree t;
    TMenuLevel level = t.Level(&t.root, 3);
    level.Place(t.Entry("e1"));
    level.Place(t.Entry("e2"));
    TBookmarkNode* folder = t.Entry("F");
    level.Place(folder);  // the third entry: it opens the ">>" and goes into it
    TMenuLevel inner = t.Level(folder, 3);
    for (const char* e : {"f1", "f2", "f3"}) inner.Place(t.Entry(e));
    ASSERT_EQ(Captions(t.root), (std::vector<std::string>{"e1", "e2", ">>"}));
    EXPECT_EQ(folder->Parent(), t.root.Items(2));
    ASSERT_EQ(Captions(*folder), (std::vector<std::string>{"f1", "f2", ">>"}));
    EXPECT_EQ(Captions(*folder->Items(2)), (std::vector<std::string>{"f3"}));
}

TEST(OverflowRule, CountingAloneMayOpenAnEmptySubmenuWithAnImage) {
    TLevelTree t;
    TMenuLevel level = t.Level(&t.root, 3);
    level.Place(t.Entry("e1"));
    level.Place(t.Entry("e2"));
    TBookmarkNode* target = level.Count(3);  // an entry that counts but is then dropped
    ASSERT_EQ(t.root.Count(), 3);
    EXPECT_EQ(target, t.root.Items(2));
    EXPECT_EQ(target->Picture, 3);
    EXPECT_EQ(target->Count(), 0);
}

TEST(ShortenCaption, FortyFiveAsciiCharactersStayAndFortySixAreCut) {
    const std::string s45 = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI";
    ASSERT_EQ(s45.size(), 45u);
    EXPECT_EQ(TBookmarks::ShortenCaption(s45), s45);
    const std::string s46 = s45 + "J";
    const std::string shortened = TBookmarks::ShortenCaption(s46);
    EXPECT_EQ(shortened, s46.substr(0, 21) + "..." + s46.substr(25, 21));
    EXPECT_EQ(shortened.size(), 45u);
    EXPECT_EQ(TBookmarks::ShortenCaption(""), "");
}

// A text of n copies of the UTF-8 character c, then the ASCII text 'end'.
std::string Repeat(const std::string& c, size_t n, const std::string& end = "") {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += c;
    return s + end;
}

TEST(ShortenCaption, CountsCharactersNotBytes) {
    const std::string han = "\xE4\xB8\xAD";        // a Chinese character, 3 bytes
    const std::string grin = "\xF0\x9F\x98\x80";  // an emoji, 4 bytes
    const std::string alpha = "\xCE\xB1";           // Greek alpha, 2 bytes
    struct Case { std::string text, shortened; } cases[] = {
        // 45 characters of many bytes each stay whole.
        {Repeat(han, 45), Repeat(han, 45)},
        {Repeat(grin, 45), Repeat(grin, 45)},
        // 60 Chinese characters: 21 of them, "...", 21 of them.
        {Repeat(han, 60), Repeat(han, 21, "...") + Repeat(han, 21)},
        // Mixed: the cut falls between characters of different lengths.
        {"Caf\xC3\xA9 " + Repeat(alpha, 20) + Repeat(grin, 20) + " \xC3\xA9t\xC3\xA9",
         "Caf\xC3\xA9 " + Repeat(alpha, 16) + "..." + Repeat(grin, 17) + " \xC3\xA9t\xC3\xA9"},
        // 46 characters of 2 bytes: characters 1 to 21, "...", 26 to 46.
        {Repeat(alpha, 46), Repeat(alpha, 21, "...") + Repeat(alpha, 21)},
        // Bytes that are not UTF-8 (a store may hold them): each stray continuation byte counts.
        {std::string(200, '\x80'), std::string(21, '\x80') + "..." + std::string(21, '\x80')},
    };
    for (const Case& c : cases) EXPECT_EQ(TBookmarks::ShortenCaption(c.text), c.shortened) << c.text;
}

TEST(ExcludeList, FoldsAsciiOnlyAndTakesTermsAsStored) {
    TBookmarks bm(nullptr);
    EXPECT_TRUE(bm.PassesExcludeList("anything"));  // an empty list passes everything
    bm.SetExclude({"news"});
    EXPECT_FALSE(bm.PassesExcludeList("Daily NEWS"));
    EXPECT_TRUE(bm.PassesExcludeList("Daily NEW"));
    bm.SetExclude({" news"});
    EXPECT_TRUE(bm.PassesExcludeList("News today"));    // the blank is part of the term
    EXPECT_FALSE(bm.PassesExcludeList("Daily news"));
    bm.SetExclude({"news "});
    EXPECT_TRUE(bm.PassesExcludeList("Daily NEWS"));
    bm.SetExclude({"caf\xE9"});                          // "café" in the ANSI code page
    EXPECT_FALSE(bm.PassesExcludeList("Le CAF\xE9 noir"));
    EXPECT_TRUE(bm.PassesExcludeList("Le CAF\xC9 noir"));  // accented letters are not folded
    bm.SetExclude({"", "", ""});
    EXPECT_TRUE(bm.PassesExcludeList(""));
    EXPECT_TRUE(bm.PassesExcludeList("text"));           // an empty term matches nothing
    bm.SetExclude({"", "x"});
    EXPECT_FALSE(bm.PassesExcludeList("X"));
    bm.SetExclude({"[]^_`{"});                           // not letters: exact, no folding
    EXPECT_FALSE(bm.PassesExcludeList("a[]^_`{b"));
    EXPECT_TRUE(bm.PassesExcludeList("a{]^_`[b"));
    bm.SetExclude({"@"});                                // 0x40 is not folded to 0x60
    EXPECT_TRUE(bm.PassesExcludeList("`"));
    bm.SetExclude({"longer than the text"});
    EXPECT_TRUE(bm.PassesExcludeList("longer"));
    bm.SetExclude({"aab"});
    EXPECT_FALSE(bm.PassesExcludeList("aaab"));          // a partial match restarts
    bm.SetExclude({"news"});                             // starts of either case, in turn
    EXPECT_FALSE(bm.PassesExcludeList("N n Ne nE neW NEw NeWs"));
    EXPECT_TRUE(bm.PassesExcludeList("N n Ne nE neW NEw NeW"));
    EXPECT_FALSE(bm.PassesExcludeList("nnnNEWS"));       // at the last place it fits
    bm.SetExclude({std::string("a\0b", 3)});
    EXPECT_FALSE(bm.PassesExcludeList(std::string("xA\0Bx", 5)));
}

TEST(ExcludeList, EveryTermIsTriedPastSixtyFiveThousand) {
    // A 16-bit index would stop at 65,535 terms: a term at any place must count.
    std::vector<std::string> terms;
    for (int i = 0; i < 70000; ++i) terms.push_back("t" + std::to_string(i) + "#");
    TBookmarks bm(nullptr);
    bm.SetExclude(terms);
    EXPECT_TRUE(bm.PassesExcludeList("nothing of it"));
    for (int i : {0, 65534, 65535, 65536, 69999})
        EXPECT_FALSE(bm.PassesExcludeList("x T" + std::to_string(i) + "# y")) << i;
}

TEST(ExcludeText, ReadsEveryLineEndAndStopsAtNul) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ParseExcludeText(""), V{});
    EXPECT_EQ(ParseExcludeText("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(ParseExcludeText("a\r\n"), V{"a"});
    EXPECT_EQ(ParseExcludeText("\r\n\r\nx\n\n"), (V{"", "", "x", ""}));
    EXPECT_EQ(ParseExcludeText("\n\r"), (V{"", ""}));      // LF CR is two line ends
    EXPECT_EQ(ParseExcludeText(std::string("one\r\ntw\0o\r\nthree", 16)), (V{"one", "tw"}));
    EXPECT_EQ(ParseExcludeText(std::string("\0x", 2)), V{});
    EXPECT_EQ(ParseExcludeText(" lead\ttab \r\n"), V{" lead\ttab "});
}

TEST(ExcludeText, WritesCrLfAfterEveryTerm) {
    EXPECT_EQ(FormatExcludeText({}), "");
    EXPECT_EQ(FormatExcludeText({"a", "", " b"}), "a\r\n\r\n b\r\n");
    const std::vector<std::string> terms{"x", "", "y z"};
    EXPECT_EQ(ParseExcludeText(FormatExcludeText(terms)), terms);
}

TEST_F(Component, ExcludeFileNameIsABareNameByDefault) {
    EXPECT_EQ(TBookmarks(nullptr).ExcludeFileName, "exclude.txt");
}

TEST_F(Component, EnabledFalseWithoutAFileCreatesAnEmptyOneAndReadsNothing) {
    menu.Add(Entry("old"));
    bm.SetMenu(&menu);
    bm.SetEnabled(false);
    EXPECT_TRUE(platform::FileExists(excludePath));
    EXPECT_EQ(testenv::ReadFile(excludePath), "");
    EXPECT_FALSE(bm.Enabled());
    EXPECT_EQ(Captions(menu), std::vector<std::string>{"old"});
    EXPECT_TRUE(statusPeer.updates.empty());
}

TEST_F(Component, EnabledLoadsTheFileReplacingTheList) {
    testenv::WriteFile(excludePath, "news\r\n\r\n Sport\nx\ry");
    bm.SetExclude({"stale"});
    bm.SetEnabled(false);
    EXPECT_EQ(bm.Exclude(), (std::vector<std::string>{"news", "", " Sport", "x", "y"}));
    EXPECT_EQ(testenv::ReadFile(excludePath), "news\r\n\r\n Sport\nx\ry");  // read, not rewritten
}

TEST_F(Component, AVanishedFileGetsTheLoadedTermsBack) {
    testenv::WriteFile(excludePath, "a\nb");
    bm.SetEnabled(false);
    testenv::RemoveFile(excludePath);
    bm.SetEnabled(false);
    EXPECT_EQ(testenv::ReadFile(excludePath), "a\r\nb\r\n");
}

TEST_F(Component, AFileThatCannotBeCreatedRaisesAndChangesNothing) {
    bm.ExcludeFileName = testenv::Join(testenv::Join(dir, "missing-folder"), "exclude.txt");
    bm.SetMenu(&menu);
    menu.Add(Entry("old"));
    try {
        bm.SetEnabled(true);
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message, "Cannot create file " + bm.ExcludeFileName);
    }
    EXPECT_FALSE(bm.Enabled());
    EXPECT_EQ(Captions(menu), std::vector<std::string>{"old"});
    EXPECT_EQ(Reloads(), 0);
}

TEST_F(Component, EditingTheFileTakesEffectOnlyAtTheNextEnabled) {
    testenv::WriteFile(excludePath, "one\r\n");
    bm.SetMenu(&menu);
    bm.SetEnabled(true);
    testenv::WriteFile(excludePath, "two\r\n");
    bm.Reload();
    EXPECT_EQ(bm.Exclude(), std::vector<std::string>{"one"});
    bm.SetEnabled(true);
    EXPECT_EQ(bm.Exclude(), std::vector<std::string>{"two"});
}

TEST_F(Component, EnabledTrueReloadsAndEmptiesTheMenu) {
    bm.SetMenu(&menu);
    EXPECT_EQ(Reloads(), 0);  // not enabled yet
    TMenuItem* old = Entry("old");
    old->Add(Entry("child"));
    menu.Add(old);
    bm.SetEnabled(true);
    EXPECT_TRUE(bm.Enabled());
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(menu.Count(), 0);
    bm.SetEnabled(true);  // assigning true again reloads everything
    EXPECT_EQ(Reloads(), 2);
}

TEST_F(Component, TheSameMenuAssignedAgainReloadsAgain) {
    bm.SetMenu(&menu);
    bm.SetEnabled(true);
    menu.Add(Entry("added"));
    bm.SetMenu(&menu);
    EXPECT_EQ(Reloads(), 2);
    EXPECT_EQ(menu.Count(), 0);
}

TEST_F(Component, InDesignStateNothingIsRead) {
    bm.SetDesigning(true);
    bm.SetMenu(&menu);
    menu.Add(Entry("kept"));
    bm.SetEnabled(true);
    EXPECT_TRUE(bm.Enabled());
    EXPECT_TRUE(platform::FileExists(excludePath));  // the exclude file is still loaded or made
    bm.SetMenu(&menu);
    bm.Reload();
    EXPECT_EQ(Reloads(), 0);
    EXPECT_EQ(Captions(menu), std::vector<std::string>{"kept"});
}

TEST_F(Component, ReloadWithoutMenuDoesNothing) {
    bm.Reload();
    EXPECT_EQ(Reloads(), 0);
}

TEST_F(Component, StatusIsPaintedAtOnceWithItsNewText) {
    bm.SetStatus(TProgressKey::Explorer, "Explorer Favorites:");
    bm.SetStatus(TProgressKey::Explorer, "Explorer Favorites:");
    EXPECT_EQ(status.Caption(), "Explorer Favorites:");
    EXPECT_EQ(statusPeer.updates, (std::vector<std::string>{"Explorer Favorites:", "Explorer Favorites:"}));
}

TEST_F(Component, EqualConsecutiveCaptionsGiveOneChange) {
    SignalPeer currentPeer;
    current.Peer = &currentPeer;
    bm.SetCurrent("Example");
    bm.SetCurrent("Example");
    bm.SetCurrent("example");  // the comparison is exact
    bm.SetCurrent("Example");
    EXPECT_EQ(changes, (std::vector<std::string>{"Example", "example", "Example"}));
    EXPECT_EQ(currentPeer.updates.size(), 4u);  // each one painted at once all the same
    current.Peer = nullptr;
}

// Once detached, the controls the main form wired hear nothing, while a reload still
// reads and places a link.
TEST_F(Component, SignalsWithoutHostControlsAreSkipped) {
    status.SetCaption("before");
    bm.Status = nullptr;
    bm.Current = nullptr;
    bm.SetStatus(TProgressKey::Explorer, "x");
    bm.SetCurrent("y");
    const std::string favorites = testenv::Join(dir, "Favorites");
    testenv::MakeDir(favorites);
    testenv::WriteFile(testenv::Join(favorites, "a.url"), "[InternetShortcut]\nURL=http://a.example/\n");
    inputs.ShellFolders["Favorites"] = favorites;
    bm.SetMenu(&menu);
    bm.SetEnabled(true);
    ASSERT_EQ(Captions(menu), std::vector<std::string>{"MS IE Favorites"});
    EXPECT_EQ(Captions(*menu.Items(0)), std::vector<std::string>{"a"});
    EXPECT_EQ(status.Caption(), "before");
    EXPECT_TRUE(statusPeer.updates.empty());
    EXPECT_EQ(current.Text(), "");
    EXPECT_TRUE(changes.empty());
}

TEST_F(Component, LinkAndFolderItems) {
    TTreeBuilder builder;
    const TBookmarkNode* link = builder.MakeLink(std::string(50, 'L'), std::string(3000, 'u'), 5);
    EXPECT_EQ(link->Caption(), TBookmarks::ShortenCaption(std::string(50, 'L')));
    EXPECT_EQ(link->Address(), std::string(3000, 'u'));  // never shortened
    EXPECT_EQ(link->Picture, 5);
    EXPECT_TRUE(link->IsLink());
    const TBookmarkNode* folder = builder.MakeFolder("A & B", 4);
    EXPECT_EQ(folder->Caption(), "A & B");  // as it is: the menu's own caption rules apply
    EXPECT_EQ(folder->Address(), "");
    EXPECT_EQ(folder->Picture, 4);
    EXPECT_FALSE(folder->IsLink());
}

// The menu shows the tree it is given, each submenu made when it is first asked for, and a
// link's item answers through MenuItemClick.
TEST_F(Component, MenuItemClickRaisesOnUrlForALinkWithAUrl) {
    std::vector<std::string> fired;
    TObject* sender = nullptr;
    bm.OnURL = [&](TObject* s, std::string caption, std::string url) {
        sender = s;
        fired.push_back(caption + "|" + url);
    };
    TTreeBuilder builder;
    TBookmarkNode* folder = builder.MakeFolder("Folder", 4);
    folder->Add(builder.MakeLink(std::string(46, 'x'), "http://example.com/", 5));
    builder.Root->Add(folder);
    builder.Root->Add(builder.MakeLink("Empty", "", 5));  // a link whose URL is empty
    bm.SetMenu(&menu);
    bm.Adopt(builder.Take(), {});
    ASSERT_EQ(Captions(menu), (std::vector<std::string>{"Folder", "Empty"}));
    TMenuItem& shownFolder = *menu.Items(0);
    EXPECT_EQ(shownFolder.ImageIndex, 4);
    ASSERT_EQ(shownFolder.Count(), 1);
    TMenuItem& link = *shownFolder.Items(0);
    EXPECT_EQ(link.ImageIndex, 5);
    EXPECT_TRUE(link.Hint.empty());  // the address stays in the tree
    link.Click();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(sender, &bm);  // the component, not the item
    EXPECT_EQ(fired[0], TBookmarks::ShortenCaption(std::string(46, 'x')) + "|http://example.com/");

    bm.MenuItemClick(&shownFolder);                      // a folder: no address
    menu.Items(1)->Click();                              // a link whose URL is empty
    bm.MenuItemClick(&status);                           // not a menu item
    bm.MenuItemClick(nullptr);
    EXPECT_EQ(fired.size(), 1u);

    bm.OnURL = nullptr;
    link.Click();                                        // no handler: nothing happens
    EXPECT_EQ(fired.size(), 1u);
}
}  // namespace
