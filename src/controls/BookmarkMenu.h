// The menu items that show a bookmark tree, each level made when it is first needed (a submenu
// about to open, a walk over the menu), so that a tree of hundreds of thousands of links costs
// what the user opens. An item refers to its node: the tree must outlive the items.
#pragma once
#include "bookmarks/BookmarkTree.h"
#include "framework/Menus.h"

class TBookmarkMenuItem : public TMenuItem {
public:
    // An item showing 'node': its caption, picture and greying; a link answers through 'linkClick'
    // (shared, not owned, nullptr: none), and so do the links below it.
    TBookmarkMenuItem(const TBookmarkNode& node, const TNotifyEvent* linkClick);
    const TBookmarkNode& Node() const { return FNode; }

protected:
    void MakeItems() override;

private:
    const TBookmarkNode& FNode;
    const TNotifyEvent* FLinkClick;
};

// Empties 'menu', then gives it an item for each child of 'root', made as they are needed.
void ShowBookmarkTree(TMenuItem& menu, const TBookmarkNode& root, const TNotifyEvent* linkClick);
// The node a menu item shows; nullptr for any item that shows none.
const TBookmarkNode* BookmarkNodeOf(const TObject* item);
