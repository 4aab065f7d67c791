// Icon store readers: what each store offers, the choice of one picture per link, and the icon
// table in which each chosen picture is kept once, however many links share it.
#include "bookmarks/IconStore.h"

#include <functional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bookmarks/SourceReader.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/StoreCopy.h"
#include "platform/SiteIconTable.h"
#include "platform/ascii.h"
#include "platform/platform.h"

namespace siteicons {

int CountedWidth(std::int64_t storedWidth, std::string_view data) {
    int width = 0, height = 0;
    // One too large to draw must not stand in the way of one that is drawn, nor one padded out
    // to megabytes be kept for the menu's whole life.
    if (data.size() > kMaxBytes || !PngSize(data, width, height) || width > kMaxSiteIconSide ||
        height > kMaxSiteIconSide)
        return -1;
    if (storedWidth <= 0) return width;
    return storedWidth > kMaxWidth ? kMaxWidth : static_cast<int>(storedWidth);
}

bool Better(int width, int than, int size) {
    if (width == than) return false;
    if (than == size) return false;
    if (width == size) return true;
    if (width > size) return than < size || width < than;
    return than < size && width > than;
}

std::string RootIconUrl(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos || scheme == 0) return {};
    std::string_view authority = url.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    if (authority.empty()) return {};
    return std::string(url.substr(0, scheme)) + "://" + ascii::Lowered(authority) + "/favicon.ico";
}

namespace {

// A picture links may get (a Chromium icon's best bitmap, a Firefox icon): its counted width,
// its PNG data, and once given to a link its picture index in the owner's table.
struct TCandidate { int width = -1; int number = -1; std::string png; };

// Page addresses with the icons that belong to them, in one block of text and one flat table:
// a store of 100,000 pages would otherwise take as many allocations. A page may hold several
// icons (a favicon and a touch icon), each a row of its own.
class TUrlTable {
public:
    void Add(std::string_view url, std::int64_t icon) {
        FRows.push_back({static_cast<std::uint32_t>(FText.size()), static_cast<std::uint32_t>(url.size()), icon, nullptr});
        FText.append(url);
    }
    std::size_t Rows() const { return FRows.size(); }
    // Once every row is in: points each row at its icon's picture, drops the rows of icons
    // without one, and builds the lookup.
    void Index(std::unordered_map<std::int64_t, TCandidate>& pictures) {
        std::size_t kept = 0;
        for (TRow& row : FRows) {
            const auto it = pictures.find(row.icon);
            if (it == pictures.end()) continue;
            row.picture = &it->second;
            FRows[kept++] = row;
        }
        FRows.resize(kept);
        std::size_t slots = 16;
        while (slots < 2 * FRows.size()) slots *= 2;
        FSlots.assign(slots, 0);
        for (std::uint32_t i = 0; i < FRows.size(); ++i) {
            const std::uint64_t hash = Hash(Text(FRows[i]));
            std::size_t at = hash & (slots - 1);
            while (FSlots[at] != 0) at = (at + 1) & (slots - 1);
            FSlots[at] = (hash & kTagMask) | (i + 1);
        }
    }
    static std::uint64_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }
    // Asks the processor to fetch the slot of 'hash' while other work goes on: the look-ups land
    // all over a table of megabytes.
    void Prefetch(std::uint64_t hash) const {
        if (!FSlots.empty()) __builtin_prefetch(&FSlots[hash & (FSlots.size() - 1)]);
    }
    // Calls 'f' with the picture of each icon of exactly 'url', whose Hash is 'hash'.
    template <class F> void ForEach(std::string_view url, std::uint64_t hash, F f) const {
        if (FSlots.empty()) return;
        const std::uint64_t mask = FSlots.size() - 1;
        // The slot holds the hash's upper half beside the row, so that a near miss costs no
        // second look-up in memory.
        for (std::size_t at = hash & mask; FSlots[at] != 0; at = (at + 1) & mask) {
            if ((FSlots[at] & kTagMask) != (hash & kTagMask)) continue;
            const TRow& row = FRows[(FSlots[at] & ~kTagMask) - 1];
            if (Text(row) == url) f(*row.picture);
        }
    }

private:
    static constexpr std::uint64_t kTagMask = ~std::uint64_t(0xffffffff);
    struct TRow { std::uint32_t offset, length; std::int64_t icon; TCandidate* picture; };
    std::string_view Text(const TRow& row) const { return std::string_view(FText).substr(row.offset, row.length); }
    std::string FText;
    std::vector<TRow> FRows;
    std::vector<std::uint64_t> FSlots;  // hash tag | row + 1; 0: empty
};

// Opens the copy of a store, in one read transaction for all the queries that follow: each
// query on its own would lock and check the file again.
bool OpenCopy(const TStoreCopy& copy, TSqliteDatabase& db, const std::atomic<bool>* stop) {
    db.StopWhen(stop);
    if (copy.Path().empty() || !db.OpenReadOnly(copy.Path())) return false;
    // Mapped rather than read page by page: a scan of the whole store then takes half the time.
    TSqliteQuery mapped(db, "PRAGMA mmap_size=268435456");
    mapped.Next();
    TSqliteQuery begin(db, "BEGIN");
    begin.Next();
    return !begin.Failed();
}

}  // namespace

// The store's offer: its pages' icons, Firefox's root icons by address, and each icon's picture.
struct TIconReading::TOffer {
    TUrlTable pages;
    TUrlTable roots;
    std::unordered_map<std::int64_t, TCandidate> pictures;
    int size = 16;

    // Keeps the data of 'icon' when 'width' makes it a better picture than the one kept.
    void Consider(std::int64_t icon, int width, std::string_view png) {
        if (width < 0) return;
        TCandidate& c = pictures[icon];
        if (c.width >= 0 && !Better(width, c.width, size)) return;
        c.width = width;
        c.png.assign(png);
    }

    // Each returns false when a statement fails: what it gave is then not all there is.
    bool ReadChromium(const std::string& profileFolder, const std::atomic<bool>* stop, const TReadInputs& inputs) {
        const TStoreCopy copy(profileFolder + platform::kPathDelim + "Favicons", stop, inputs);
        TSqliteDatabase db;
        if (!OpenCopy(copy, db, stop) || !db.PlainColumns("icon_mapping", {"page_url", "icon_id"}) ||
            !db.PlainColumns("favicon_bitmaps", {"icon_id", "image_data", "width"}))
            return true;  // no store of this kind: nothing to offer, nothing failed
        TSqliteQuery mapping(db, "SELECT page_url, icon_id FROM icon_mapping");
        while (mapping.Next()) pages.Add(mapping.Text(0), mapping.Int(1));
        // Every bitmap of an icon competes; the icon's picture is the best of them.
        TSqliteQuery bitmaps(db, "SELECT icon_id, width, image_data FROM favicon_bitmaps");
        while (bitmaps.Next()) Consider(bitmaps.Int(0), CountedWidth(bitmaps.Int(1), bitmaps.Blob(2)), bitmaps.Blob(2));
        return !mapping.Failed() && !bitmaps.Failed();
    }

    bool ReadFirefox(const std::string& profileFolder, const std::atomic<bool>* stop, const TReadInputs& inputs) {
        const TStoreCopy copy(profileFolder + platform::kPathDelim + "favicons.sqlite", stop, inputs);
        TSqliteDatabase db;
        if (!OpenCopy(copy, db, stop) || !db.PlainColumns("moz_pages_w_icons", {"id", "page_url"}) ||
            !db.PlainColumns("moz_icons_to_pages", {"page_id", "icon_id"}) ||
            !db.PlainColumns("moz_icons", {"id", "icon_url", "width", "root", "data"}))
            return true;
        TSqliteQuery linked(db, "SELECT p.page_url, t.icon_id FROM moz_pages_w_icons p "
                                "JOIN moz_icons_to_pages t ON t.page_id = p.id");
        while (linked.Next()) pages.Add(linked.Text(0), linked.Int(1));
        // The site's root icon is not linked to its pages: Firefox finds it by its address.
        TSqliteQuery icons(db, "SELECT id, icon_url, width, root, data FROM moz_icons");
        while (icons.Next()) {
            const int width = CountedWidth(icons.Int(2), icons.Blob(4));
            if (width < 0) continue;
            Consider(icons.Int(0), width, icons.Blob(4));
            if (icons.Int(3) == 1) roots.Add(icons.Text(1), icons.Int(0));
        }
        return !linked.Failed() && !icons.Failed();
    }
};

TIconReading::TIconReading(TIconStore store, const std::string& profileFolder, int size,
                           const std::atomic<bool>* stop, const TReadInputs& inputs)
    : FOffer(std::make_unique<TOffer>()) {
    FOffer->size = size;
    TOffer* offer = FOffer.get();
    auto read = [offer, store, profileFolder, stop, &inputs] {
        try {
            const bool whole = store == TIconStore::Chromium ? offer->ReadChromium(profileFolder, stop, inputs)
                                                             : offer->ReadFirefox(profileFolder, stop, inputs);
            if (!whole) {
                *offer = TOffer{};  // a damaged or stopped store: no icons rather than some
                return;
            }
            offer->pages.Index(offer->pictures);
            offer->roots.Index(offer->pictures);
        } catch (...) {
            offer->pictures.clear();  // out of memory: no icons, the bookmarks still show
        }
    };
    try {
        FThread = std::thread(read);
    } catch (const std::system_error&) {
        read();  // no thread to be had: read it here, before the bookmarks
    }
}

TIconReading::~TIconReading() {
    if (FThread.joinable()) FThread.join();
}

void TIconReading::GiveTo(TSourceReader& owner, TBookmarkNode* item, int origin) {
    if (FThread.joinable()) FThread.join();
    TOffer& offer = *FOffer;
    if (offer.pictures.empty()) return;
    // The links first, with their addresses' hashes, so that each look-up can be asked for a few
    // links ahead of its use.
    struct TLink { TBookmarkNode* item; std::uint64_t hash; };
    std::vector<TLink> links;
    ForEachNode(*item, [&](TBookmarkNode& link, int) {
        if (link.Count() == 0 && link.Origin == origin && !link.Address().empty())
            links.push_back({&link, TUrlTable::Hash(link.Address())});
    });
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (i + kAhead < links.size()) offer.pages.Prefetch(links[i + kAhead].hash);
        TBookmarkNode* link = links[i].item;
        TCandidate* chosen = nullptr;
        const auto offered = [&](TCandidate& candidate) {
            if (!chosen || Better(candidate.width, chosen->width, offer.size)) chosen = &candidate;
        };
        offer.pages.ForEach(link->Address(), links[i].hash, offered);
        if (offer.roots.Rows() > 0) {
            const std::string root = RootIconUrl(link->Address());
            offer.roots.ForEach(root, TUrlTable::Hash(root), offered);
        }
        if (!chosen) continue;
        if (chosen->number < 0) chosen->number = owner.Tree.SiteIcons().Add(chosen->png, link->Picture);
        link->Picture = chosen->number;
    }
}

}  // namespace siteicons
