// Where a read makes its menu tree: the items in one arena, the origins of the browsers' links,
// their site icons, and the overflow rule that every level of the tree follows.
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bookmarks/LinkFigures.h"
#include "bookmarks/BrowserOrigin.h"
#include "framework/Menus.h"
#include "framework/SiteIconTable.h"
#include "platform/Exception.h"

// Raised inside a read once its stop flag is set, so that it ends at once; the read catches it.
class EReadStopped : public Exception {
public:
    EReadStopped() : Exception("Read stopped") {}
};

// One menu level under the overflow rule: a running count and a current target that moves
// into a new ">>" submenu (made in 'arena' when given) whenever the level is full.
class TMenuLevel {
public:
    TMenuLevel(TMenuItem* item, int maxMenuItems, TMenuArena* arena = nullptr)
        : Target(item), FMax(maxMenuItems), FArena(arena) {}
    // The counting half: count one entry and open a ">>" submenu (with 'overflowImage') when
    // the level is full. Returns the item that is to receive the entry.
    TMenuItem* Count(int overflowImage = -1);
    // Both halves: count, then place the entry at the end of the current target.
    void Place(TMenuItem* entry, int overflowImage = -1) { Count(overflowImage)->Add(entry); }
    TMenuItem* Target;

private:
    int FMax;
    int FCount = 0;
    TMenuArena* FArena;
};

class TTreeBuilder {
public:
    // The item the top items go to; not owned.
    TMenuItem* Root = nullptr;
    // The one click handler every link shares; not owned. nullptr: links without one.
    const TNotifyEvent* LinkClick = nullptr;
    // When set, making an item raises EReadStopped as soon as *StopFlag is true. Not owned.
    const std::atomic<bool>* StopFlag = nullptr;

    bool Stopped() const { return StopFlag && StopFlag->load(std::memory_order_relaxed); }
    void ThrowIfStopped() const {
        if (Stopped()) throw EReadStopped();
    }

    // A link item as every reader makes it: its caption shortened, its click shared.
    TMenuItem* MakeLink(std::string_view title, std::string_view url, int image);
    TMenuItem* MakeFolder(std::string_view title, int image);
    // Any other item of the tree (a top item, a separator), with 'caption' as it is.
    TMenuItem* MakeItem(std::string_view caption, int image = -1);
    // A level of 'item' under the overflow rule with bound 'maxMenuItems', its ">>" items made here.
    TMenuLevel Level(TMenuItem* item, int maxMenuItems) { return TMenuLevel(item, maxMenuItems, &FArena); }

    // Where one browser profile's links came from; returns the number their Tag holds.
    int AddOrigin(TBrowserOrigin origin);
    // The record of a link item's Tag (or of a keyword's origin); nullptr for the links of the
    // original sources.
    const TBrowserOrigin* OriginOf(int tag) const;
    const TBrowserOrigin* OriginOf(const TMenuItem& item) const { return OriginOf(item.Tag); }
    const std::vector<TBrowserOrigin>& Origins() const { return FOrigins; }
    // The site icons of the links made here, each once; a link's ImageIndex names its icon.
    TSiteIconTable& SiteIcons() { return FSiteIcons; }
    const TSiteIconTable& SiteIcons() const { return FSiteIcons; }

    // The browsers' scores, keywords and tags of the links made here.
    TLinkFigures& Figures() { return FFigures; }
    const TLinkFigures& Figures() const { return FFigures; }

    TMenuArena* Arena() { return &FArena; }
    // Empties the arena, the origins, the icons and the figures, once the tree made here has gone.
    void Reset();
    // Hands over what was made here, leaving it empty.
    TMenuArena TakeArena() { return std::move(FArena); }
    std::vector<TBrowserOrigin> TakeOrigins() { return std::move(FOrigins); }
    TSiteIconTable TakeSiteIcons() { return std::move(FSiteIcons); }
    TLinkFigures TakeFigures() { return std::exchange(FFigures, {}); }
    // Takes over what another builder made.
    void Adopt(TMenuArena arena, std::vector<TBrowserOrigin> origins, TSiteIconTable icons, TLinkFigures figures);

    // The shortened caption of a folder or link: at most 45 characters, else the first and last
    // 21 around "...".
    static std::string ShortenCaption(std::string_view text);

private:
    // The caption of 'title': itself, or its shortened form in FShortened (valid until the next
    // call), so that a long title costs no new string per item.
    std::string_view Caption(std::string_view title);
    TMenuArena FArena;
    std::vector<TBrowserOrigin> FOrigins;
    TSiteIconTable FSiteIcons;
    TLinkFigures FFigures;
    std::string FShortened;
};
