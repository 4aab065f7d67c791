// The bookmarks as the readers leave them: folders, links, separators and notes made in one
// arena, with the origins, site icons and figures of their links. No widget type and no callback:
// the menu that shows them is made from it, where it is shown.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "bookmarks/BrowserOrigin.h"
#include "bookmarks/LinkFigures.h"
#include "bookmarks/TreeArena.h"
#include "platform/SiteIconTable.h"

// One node, kept small: a tree can hold hundreds of thousands. Its texts lie right behind it in
// the arena and never change; its children are a ring through their Next links, so adding one
// costs nothing else.
class TBookmarkNode {
public:
    TBookmarkNode(const TBookmarkNode&) = delete;
    TBookmarkNode& operator=(const TBookmarkNode&) = delete;

    // "&" marks the access key, "&&" shows one "&", "-" is a separator.
    std::string_view Caption() const { return {Texts(), FCaptionSize}; }
    // A link's URL; empty for every other node.
    std::string_view Address() const { return {Texts() + FCaptionSize, FAddressSize}; }
    int Picture = -1;     // the source's picture index, or a site icon's (kSiteIconBase up); -1: none
    int Origin = 0;       // a browser profile's link: its origin's number in the tree; 0: none
    bool Enabled = true;  // false: a note, shown greyed and never chosen

    bool IsLine() const { return Caption() == "-"; }
    bool IsLink() const { return FCount == 0 && FAddressSize != 0; }

    int Count() const { return static_cast<int>(FCount); }
    TBookmarkNode* Parent() const { return FParent; }
    // The first child, and the one after this node; nullptr at the end.
    TBookmarkNode* First() const { return FLast ? FLast->FNext : nullptr; }
    TBookmarkNode* Next() const { return FParent && this != FParent->FLast ? FNext : nullptr; }
    // Child i, found by walking i siblings from the first.
    TBookmarkNode* Items(int i) const;

    // At the end, taken from its parent first.
    void Add(TBookmarkNode* node);
    // Unlinks it; it stays in the arena until the tree goes.
    void Remove(TBookmarkNode* node);
    // Unlinks every child.
    void Clear();

private:
    friend class TBookmarkTree;
    TBookmarkNode(std::uint32_t captionSize, std::uint32_t addressSize)
        : FCaptionSize(captionSize), FAddressSize(addressSize) {}
    const char* Texts() const { return reinterpret_cast<const char*>(this + 1); }
    TBookmarkNode* FParent = nullptr;
    TBookmarkNode* FLast = nullptr;  // its FNext is the first child
    TBookmarkNode* FNext = nullptr;
    std::uint32_t FCount = 0, FCaptionSize, FAddressSize;
};

// Calls visit(node, depth) for every node below root, depth first in order, without recursion
// or a stack: a hostile file can nest a million levels. The nodes are as const as 'root' is.
template <class Node, class Visit>
void ForEachNode(Node& root, Visit visit) {
    Node* node = root.First();
    int depth = 0;
    while (node) {
        visit(*node, depth);
        if (Node* child = node->First()) {
            node = child;
            ++depth;
            continue;
        }
        for (;;) {
            if (Node* next = node->Next()) {
                node = next;
                break;
            }
            node = node->Parent();
            --depth;
            if (node == &root) return;
        }
    }
}

// Whether both hold the same nodes below them in the same order: captions, addresses,
// pictures, origins and greying.
bool SameTree(const TBookmarkNode& a, const TBookmarkNode& b);

// A whole tree: its root (which shows nothing of its own), the arena its nodes lie in, and what
// its links carry by number: their origins, their site icons, their figures. Moves as one.
class TBookmarkTree {
public:
    TBookmarkTree();
    // A tree moved from has no root: it may only be assigned to or destroyed.
    TBookmarkTree(TBookmarkTree&& other) noexcept;
    TBookmarkTree& operator=(TBookmarkTree&& other) noexcept;

    TBookmarkNode& Root() const { return *FRoot; }
    // A node with its texts, not yet in the tree. Raises std::length_error for a text of 4 GiB or
    // more, std::bad_alloc when memory runs out.
    TBookmarkNode* New(std::string_view caption, std::string_view address = {});

    // Where one browser profile's links came from; returns the number their Origin holds.
    int AddOrigin(TBrowserOrigin origin);
    // The record of a link's Origin (or of a keyword's); nullptr for 0, the original sources'.
    const TBrowserOrigin* OriginOf(int origin) const;
    const TBrowserOrigin* OriginOf(const TBookmarkNode& link) const { return OriginOf(link.Origin); }
    const std::vector<TBrowserOrigin>& Origins() const { return FOrigins; }
    // The site icons of the links, each once; a link's Picture names its icon.
    TSiteIconTable& SiteIcons() { return FSiteIcons; }
    const TSiteIconTable& SiteIcons() const { return FSiteIcons; }
    // The browsers' scores, keywords and tags of the links.
    TLinkFigures& Figures() { return FFigures; }
    const TLinkFigures& Figures() const { return FFigures; }
    // The bytes the nodes and their texts took.
    std::size_t Bytes() const { return FArena.Bytes(); }

private:
    TTreeArena FArena;
    TBookmarkNode* FRoot;
    std::vector<TBrowserOrigin> FOrigins;
    TSiteIconTable FSiteIcons;
    TLinkFigures FFigures;
};
