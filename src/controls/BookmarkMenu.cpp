// A level of menu items made from the children of a node, at its first use.
#include "controls/BookmarkMenu.h"

#include <memory>

namespace {
void AddChildren(TMenuItem& item, const TBookmarkNode& node, const TNotifyEvent* linkClick) {
    for (const TBookmarkNode* child = node.First(); child; child = child->Next())
        item.Add(std::make_unique<TBookmarkMenuItem>(*child, linkClick).release());
}
}  // namespace

TBookmarkMenuItem::TBookmarkMenuItem(const TBookmarkNode& node, const TNotifyEvent* linkClick)
    : FNode(node), FLinkClick(linkClick) {
    Caption = node.Caption();
    ImageIndex = node.Picture;
    Enabled = node.Enabled;
    if (node.IsLink() && linkClick) OnClick.Share(linkClick);
    if (node.Count() > 0) DeferItems();
}

void TBookmarkMenuItem::MakeItems() { AddChildren(*this, FNode, FLinkClick); }

void ShowBookmarkTree(TMenuItem& menu, const TBookmarkNode& root, const TNotifyEvent* linkClick) {
    menu.Clear();
    AddChildren(menu, root, linkClick);
}

const TBookmarkNode* BookmarkNodeOf(const TObject* item) {
    const auto* shown = dynamic_cast<const TBookmarkMenuItem*>(item);
    return shown ? &shown->Node() : nullptr;
}
