// Bookmark trees built by hand for tests.
#pragma once
#include <string>

#include "bookmarks/BookmarkTree.h"

namespace testenv {
// A tree and a short way to grow it.
struct TTestTree {
    TBookmarkTree tree;
    TBookmarkNode& Root() { return tree.Root(); }
    // A new node at the end of 'parent': a link when it has an address and no children.
    TBookmarkNode* Add(TBookmarkNode* parent, const std::string& caption, const std::string& address = "",
                       int picture = -1) {
        TBookmarkNode* node = tree.New(caption, address);
        node->Picture = picture;
        parent->Add(node);
        return node;
    }
};
}  // namespace testenv
