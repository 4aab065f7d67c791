// The trees' storage: compact texts, menu items made with their texts in one block, click
// handlers of their own or shared, freeing large menus; bookmark nodes in their tree's arena, and
// the menu made from a tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/BookmarkMenu.h"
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

// The menu shows a tree as it stands: one item per node with its caption, picture and greying,
// a link's click answering through the handler given, and a tree moved whole keeps its nodes.
TEST(BookmarkMenu, ShowsTheTreeAndItsLinksAnswer) {
    TBookmarkTree tree;
    TBookmarkNode* folder = tree.New("Folder");
    folder->Picture = 4;
    tree.Root().Add(folder);
    TBookmarkNode* deep = tree.New("Deep", "http://deep/");
    deep->Picture = 5;
    folder->Add(deep);
    tree.Root().Add(tree.New("-"));
    TBookmarkNode* note = tree.New("Kept encrypted");
    note->Enabled = false;
    tree.Root().Add(note);
    TBookmarkTree moved = std::move(tree);  // the nodes stay where they were made

    std::vector<std::string> opened;
    const TNotifyEvent click = [&](TObject* s) {
        const TBookmarkNode* node = BookmarkNodeOf(s);
        opened.push_back(node ? std::string(node->Address()) : "?");
    };
    TMenuItem menu;
    menu.Add(TMenuItem::New("old"));
    ShowBookmarkTree(menu, moved.Root(), &click);
    ASSERT_EQ(menu.Count(), 3);
    EXPECT_EQ(menu.Items(0)->Caption, "Folder");
    EXPECT_EQ(menu.Items(0)->ImageIndex, 4);
    EXPECT_FALSE(menu.Items(0)->OnClick);
    ASSERT_EQ(menu.Items(0)->Count(), 1);  // made when first asked for
    EXPECT_EQ(menu.Items(0)->Items(0)->Parent(), menu.Items(0));
    EXPECT_EQ(menu.Items(0)->Items(0)->ImageIndex, 5);
    EXPECT_TRUE(menu.Items(1)->IsLine());
    EXPECT_FALSE(menu.Items(2)->Enabled);
    menu.Items(0)->Items(0)->Click();
    menu.Items(0)->Click();  // a folder does nothing
    EXPECT_EQ(opened, std::vector<std::string>{"http://deep/"});
    EXPECT_EQ(BookmarkNodeOf(menu.Items(0)->Items(0)), deep);
    EXPECT_EQ(BookmarkNodeOf(&menu), nullptr);
}

// The children of a node are a ring: added at the end, found by walking, taken out from any
// place, all unlinked at once; an item that goes to another parent leaves its old one first.
TEST(BookmarkTree, ChildrenAddRemoveAndMove) {
    TBookmarkTree tree;
    TBookmarkNode& root = tree.Root();
    std::vector<TBookmarkNode*> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(tree.New(std::to_string(i), "http://x/" + std::to_string(i)));
        root.Add(made.back());
    }
    const auto captions = [](const TBookmarkNode& node) {
        std::string out;
        for (const TBookmarkNode* c = node.First(); c; c = c->Next()) out += std::string(c->Caption()) + ",";
        return out;
    };
    EXPECT_EQ(captions(root), "0,1,2,3,4,");
    EXPECT_EQ(root.Items(3), made[3]);
    EXPECT_EQ(root.Items(5), nullptr);
    root.Remove(made[0]);
    root.Remove(made[4]);
    root.Remove(made[2]);
    EXPECT_EQ(captions(root), "1,3,");
    EXPECT_EQ(made[2]->Parent(), nullptr);
    made[3]->Add(made[1]);  // moves: out of root first
    EXPECT_EQ(captions(root), "3,");
    EXPECT_EQ(made[1]->Parent(), made[3]);
    EXPECT_TRUE(made[1]->IsLink());
    EXPECT_FALSE(made[3]->IsLink());  // a node with children is a folder, whatever its address
    root.Add(made[0]);
    root.Clear();
    EXPECT_EQ(root.Count(), 0);
    EXPECT_EQ(root.First(), nullptr);
    EXPECT_EQ(made[3]->Parent(), nullptr);
    root.Add(made[3]);
    EXPECT_EQ(captions(*root.First()), "1,");
}

// Nodes lie in the tree's arena, many to a chunk, and a text too large for one gets its own.
TEST(BookmarkTree, NodesAndLargeTextsStayWhole) {
    TBookmarkTree tree;
    const std::string big(200000, 'u');
    std::string expected;
    for (int i = 0; i < 6000; ++i) {
        tree.Root().Add(tree.New("n " + std::to_string(i), i == 3000 ? big : "http://n/" + std::to_string(i)));
        expected += "n " + std::to_string(i) + "\n";
    }
    std::string captions;
    ForEachNode(tree.Root(), [&](const TBookmarkNode& node, int) { captions += std::string(node.Caption()) + "\n"; });
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(tree.Root().Items(2999)->Address(), "http://n/2999");
    EXPECT_EQ(tree.Root().Items(3000)->Address(), big);
    EXPECT_EQ(tree.Root().Items(3001)->Address(), "http://n/3001");
    EXPECT_GE(tree.Bytes(), big.size());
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

}  // namespace
