// The menu tree's storage: compact texts, items made with their texts in one block, in an arena
// or on the heap, click handlers of their own or shared, moving subtrees between trees, and
// freeing large trees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/Bookmarks.h"
#include "framework/CompactString.h"
#include "framework/Menus.h"

namespace {

TEST(CompactString, ReadsAsTheTextItWasGiven) {
    const std::string cases[] = {"", "-", "a", std::string(1, '\0') + "x", std::string(70000, 'z'),
                                 "caf\xE9 \x01\t&&"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size());
        TCompactString s;
        s = text;
        EXPECT_EQ(s.size(), text.size());
        EXPECT_EQ(s.empty(), text.empty());
        EXPECT_EQ(s.str(), text);
        EXPECT_EQ(s.c_str()[text.size()], '\0');
        const TCompactString copy(s);
        EXPECT_EQ(copy, s);
        EXPECT_EQ(std::string(copy), text);
    }
}

TEST(CompactString, AssigningAPartOfItselfAndAppending) {
    TCompactString s;
    s = "http://example.org/";
    s = s.view().substr(7);  // the old block is still read while the new one is made
    EXPECT_EQ(s, "example.org/");
    s.push_back('-');
    EXPECT_EQ(s, "example.org/-");
    s = "";
    EXPECT_TRUE(s.empty());
    EXPECT_STREQ(s.c_str(), "");
    EXPECT_EQ("x" + s + "y", "xy");
}

TEST(MenuItem, NewKeepsItsTextsWhichCanStillBeChanged) {
    std::unique_ptr<TMenuItem> item(TMenuItem::New("Caption", "http://a/"));
    EXPECT_EQ(item->Caption, "Caption");
    EXPECT_EQ(item->Hint, "http://a/");
    item->Caption = item->Caption.view().substr(1);  // from its own placed text
    item->Hint.push_back('x');
    EXPECT_EQ(item->Caption, "aption");
    EXPECT_EQ(item->Hint, "http://a/x");
    item->Hint = "";
    EXPECT_TRUE(item->Hint.empty());

    std::unique_ptr<TMenuItem> bare(TMenuItem::New("", ""));
    EXPECT_TRUE(bare->Caption.empty());
    EXPECT_TRUE(bare->Hint.empty());
    bare->SetName("Existing1");
    EXPECT_EQ(bare->Name(), "Existing1");
}

TEST(MenuItem, OwnAndSharedClickHandlers) {
    std::vector<std::string> calls;
    TMenuItem item;
    EXPECT_FALSE(item.OnClick);
    item.Click();  // nothing to call
    item.OnClick = [&](TObject* s) { calls.push_back(s == &item ? "own" : "?"); };
    item.Click();
    const TNotifyEvent shared = [&](TObject* s) { calls.push_back(s == &item ? "shared" : "?"); };
    item.OnClick.Share(&shared);
    item.Click();
    item.OnClick = [&](TObject*) { calls.push_back("own again"); };
    item.Click();
    item.OnClick = nullptr;
    EXPECT_FALSE(item.OnClick);
    item.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"own", "shared", "own again"}));
}

// A tree read apart (as a reload reads one) is moved under another tree's item, and the root it
// was read under is freed: every moved item stays whole and answers its clicks.
TEST(MenuItem, ChildrenMoveToAnotherTreeAndOutliveTheirOldRoot) {
    TMenuItem menu;
    TMenuItem* existing = TMenuItem::New("Existing &Bookmarks");
    menu.Add(existing);
    existing->Add(TMenuItem::New("old", "http://old/"));

    TBookmarks main(nullptr);
    std::vector<std::string> opened;
    main.OnURL = [&](TObject* s, std::string caption, std::string url) {
        opened.push_back((s == &main ? "main " : "other ") + caption + " " + url);
    };
    auto* reading = new TTreeBuilder;  // as a live reload makes its tree
    reading->LinkClick = main.LinkClick();
    auto* fresh = new TMenuItem;
    TMenuItem* folder = reading->MakeFolder("Folder", 4);
    fresh->Add(folder);
    folder->Add(reading->MakeLink("Deep", "http://deep/", 5));
    fresh->Add(reading->MakeLink("Top", "http://top/", 5));
    delete reading;  // the links answer through the component whose handler they share

    existing->Clear();
    while (fresh->Count() > 0) existing->Add(fresh->Items(0));
    EXPECT_EQ(fresh->Count(), 0);
    delete fresh;

    ASSERT_EQ(existing->Count(), 2);
    EXPECT_EQ(existing->Items(0), folder);
    EXPECT_EQ(folder->Parent(), existing);
    EXPECT_EQ(existing->Items(1)->Caption, "Top");
    folder->Items(0)->Click();
    existing->Items(1)->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"main Deep http://deep/", "main Top http://top/"}));

    // Removing gives the item back whole; freeing one takes it out of its parent.
    TMenuItem* top = existing->Items(1);
    existing->Remove(top);
    EXPECT_EQ(top->Parent(), nullptr);
    EXPECT_EQ(existing->Count(), 1);
    existing->Add(top);
    delete folder;
    ASSERT_EQ(existing->Count(), 1);
    EXPECT_EQ(existing->Items(0), top);
}

TEST(MenuItem, WideAndDeepTreesAreFreedWithoutRecursion) {
    TMenuItem wide;
    std::vector<TMenuItem*> made;
    for (int i = 0; i < 100000; ++i) {
        made.push_back(TMenuItem::New(std::to_string(i), "http://x/"));
        wide.Add(made.back());
    }
    ASSERT_EQ(wide.Count(), 100000);
    delete made[50000];  // from the middle: the order of the others stays
    ASSERT_EQ(wide.Count(), 99999);
    EXPECT_EQ(wide.Items(49999), made[49999]);
    EXPECT_EQ(wide.Items(50000), made[50001]);
    EXPECT_EQ(wide.Items(99998)->Caption, "99999");
    wide.Clear();
    EXPECT_EQ(wide.Count(), 0);
    wide.Add(TMenuItem::New("again"));
    EXPECT_EQ(wide.Items(0)->Parent(), &wide);

    // Levels far deeper than a stack would take; a folder at each level holds a link too.
    auto* deep = new TMenuItem;
    TMenuItem* item = deep;
    for (int i = 0; i < 200000; ++i) {
        TMenuItem* next = TMenuItem::New("d");
        item->Add(next);
        item->Add(TMenuItem::New("link", "u"));
        item = next;
    }
    deep->Items(0)->Clear();
    EXPECT_EQ(deep->Items(0)->Count(), 0);
    EXPECT_EQ(deep->Count(), 2);
    item = deep->Items(0);
    for (int i = 0; i < 200000; ++i) {
        item->Add(TMenuItem::New("again"));
        item = item->Items(0);
    }
    delete deep;
}

// Items made in an arena stay whole whatever goes first, the arena or they: an item made and
// freed without being added, an arena that starts afresh while its old items live, one that
// is moved, and a block too large for a chunk.
TEST(MenuArena, ItemsStayWholeWhateverGoesFirst) {
    TMenuItem root;
    std::string expected;
    auto arena = std::make_unique<TMenuArena>();
    for (int i = 0; i < 3000; ++i) {  // several chunks
        root.Add(TMenuItem::New("old " + std::to_string(i), "http://old/" + std::to_string(i), arena.get()));
        expected += "old " + std::to_string(i) + "\n";
    }
    delete TMenuItem::New("dropped", "http://dropped/", arena.get());
    arena->Reset();
    const std::string big(200000, 'u');
    for (int i = 0; i < 3000; ++i) {
        root.Add(TMenuItem::New("new " + std::to_string(i), i == 1500 ? big : "http://new/", arena.get()));
        expected += "new " + std::to_string(i) + "\n";
    }
    TMenuArena moved = std::move(*arena);
    arena.reset();
    root.Add(TMenuItem::New("last", {}, &moved));
    expected += "last\n";

    std::string captions;
    for (int i = 0; i < root.Count(); ++i) captions += root.Items(i)->Caption + "\n";
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(root.Items(2999)->Hint, "http://old/2999");
    EXPECT_EQ(root.Items(4500)->Hint, big);

    // The old chunks go with their last item, the new ones with the arena after their items.
    while (root.Count() > 3001) delete root.Items(0);
    ASSERT_EQ(root.Count(), 3001);
    EXPECT_EQ(root.Items(0)->Caption, "new 0");
    root.Clear();
    root.Add(TMenuItem::New("after", {}, &moved));
    EXPECT_EQ(root.Items(0)->Caption, "after");
}

// The component's items, the ">>" items of its levels included, live in its arena and outlive it.
TEST(MenuArena, AComponentsTreeOutlivesIt) {
    TMenuItem menu;
    auto bm = std::make_unique<TBookmarks>(nullptr);
    TMenuLevel level(&menu, 3, bm->Arena());
    for (int i = 0; i < 5; ++i) level.Place(bm->MakeLink("Link " + std::to_string(i), "http://l/", 5));
    delete bm->MakeFolder("never added", 4);
    bm.reset();
    ASSERT_EQ(menu.Count(), 3);
    EXPECT_EQ(menu.Items(2)->Caption, ">>");
    EXPECT_EQ(menu.Items(2)->Items(1)->Caption, "Link 3");
    EXPECT_EQ(menu.Items(2)->Items(2)->Items(0)->Caption, "Link 4");

    // A component made afresh starts an arena of its own beside the old items.
    TBookmarks again(nullptr);
    menu.Items(2)->Add(again.MakeItem("-"));
    EXPECT_TRUE(menu.Items(2)->Items(3)->IsLine());
    EXPECT_EQ(menu.Items(2)->Items(2)->Items(0)->Hint, "http://l/");
}

}  // namespace
