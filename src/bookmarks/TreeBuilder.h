// Where a read makes its tree, and the overflow rule that every level of it follows.
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bookmarks/BookmarkTree.h"
#include "platform/Exception.h"

// Raised inside a read once its stop flag is set, so that it ends at once; the read catches it.
class EReadStopped : public Exception {
public:
    EReadStopped() : Exception("Read stopped") {}
};

// One level of the tree under the overflow rule: a running count and a current target that
// moves into a new ">>" folder whenever the level is full.
class TMenuLevel {
public:
    TMenuLevel(TBookmarkNode* node, int maxMenuItems, TBookmarkTree& tree)
        : Target(node), FMax(maxMenuItems), FTree(&tree) {}
    // The counting half: count one entry and open a ">>" folder (with 'overflowImage') when
    // the level is full. Returns the node that is to receive the entry.
    TBookmarkNode* Count(int overflowImage = -1);
    // Both halves: count, then place the entry at the end of the current target.
    void Place(TBookmarkNode* entry, int overflowImage = -1) { Count(overflowImage)->Add(entry); }
    TBookmarkNode* Target;

private:
    int FMax;
    int FCount = 0;
    TBookmarkTree* FTree;
};

class TTreeBuilder {
public:
    TTreeBuilder() { Root = &FTree.Root(); }
    TTreeBuilder(const TTreeBuilder&) = delete;
    TTreeBuilder& operator=(const TTreeBuilder&) = delete;

    // The node the top entries go to: the tree's root unless told otherwise; not owned.
    TBookmarkNode* Root;
    // When set, making a node raises EReadStopped as soon as *StopFlag is true. Not owned.
    const std::atomic<bool>* StopFlag = nullptr;

    bool Stopped() const { return StopFlag && StopFlag->load(std::memory_order_relaxed); }
    void ThrowIfStopped() const {
        if (Stopped()) throw EReadStopped();
    }

    // A link as every reader makes it: its caption shortened.
    TBookmarkNode* MakeLink(std::string_view title, std::string_view url, int image);
    TBookmarkNode* MakeFolder(std::string_view title, int image);
    // Any other node of the tree (a top entry, a separator), with 'caption' as it is.
    TBookmarkNode* MakeItem(std::string_view caption, int image = -1);
    // A level of 'node' under the overflow rule with bound 'maxMenuItems', its ">>" folders made here.
    TMenuLevel Level(TBookmarkNode* node, int maxMenuItems) { return TMenuLevel(node, maxMenuItems, FTree); }

    // Where one browser profile's links came from; returns the number their Origin holds.
    int AddOrigin(TBrowserOrigin origin) { return FTree.AddOrigin(std::move(origin)); }
    const TBrowserOrigin* OriginOf(int origin) const { return FTree.OriginOf(origin); }
    const TBrowserOrigin* OriginOf(const TBookmarkNode& link) const { return FTree.OriginOf(link); }
    TSiteIconTable& SiteIcons() { return FTree.SiteIcons(); }
    TLinkFigures& Figures() { return FTree.Figures(); }
    const TBookmarkTree& Tree() const { return FTree; }

    // Hands over the tree made here, leaving a new empty one with Root at its root.
    TBookmarkTree Take();

    // The shortened caption of a folder or link: at most 45 characters, else the first and last
    // 21 around "...".
    static std::string ShortenCaption(std::string_view text);

private:
    // The caption of 'title': itself, or its shortened form in FShortened (valid until the next
    // call), so that a long title costs no new string per node.
    std::string_view Caption(std::string_view title);
    TBookmarkTree FTree;
    std::string FShortened;
};
