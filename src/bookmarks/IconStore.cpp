// Icon store readers: the candidates of each link, the choice of one picture, and the icon table
// in which each chosen picture is decoded once, however many links share it.
#include "bookmarks/IconStore.h"

#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bookmarks/Bookmarks.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/StoreCopy.h"
#include "framework/SiteIcon.h"
#include "platform/ascii.h"
#include "platform/platform.h"

namespace siteicons {

int CountedWidth(std::int64_t storedWidth, std::string_view data) {
    int width = 0, height = 0;
    if (!PngSize(data, width, height)) return -1;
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

// One distinct link address of the profile, its links and the best candidate offered so far.
struct TPage {
    TMenuItem* link = nullptr;
    std::vector<TMenuItem*> more;  // the same address bookmarked again: rare, so kept apart
    std::int64_t row = 0;  // the chosen picture's row in the store; 0: none yet
    int width = 0;
    void Offer(std::int64_t candidate, int candidateWidth, int size) {
        if (candidateWidth < 0) return;
        if (row != 0 && !Better(candidateWidth, width, size)) return;
        row = candidate;
        width = candidateWidth;
    }
};

// The profile's links by exact address, and the addresses in menu order, so that the icons are
// numbered alike at every read of the same stores. The keys point into the items' own hints.
struct TPages {
    std::unordered_map<std::string_view, TPage> byUrl;
    std::vector<std::pair<std::string_view, TPage*>> order;
};

TPages LinksOf(TMenuItem* item, int origin) {
    TPages pages;
    pages.byUrl.reserve(1024);
    std::vector<std::pair<TMenuItem*, int>> stack{{item, 0}};
    while (!stack.empty()) {
        auto& [parent, next] = stack.back();
        if (next >= parent->Count()) {
            stack.pop_back();
            continue;
        }
        TMenuItem* child = parent->Items(next++);
        if (child->Count() > 0) stack.emplace_back(child, 0);
        else if (child->Tag == origin && !child->Hint.empty()) {
            auto [it, fresh] = pages.byUrl.try_emplace(child->Hint.view());
            if (fresh) {
                pages.order.emplace_back(it->first, &it->second);
                it->second.link = child;
            } else {
                it->second.more.push_back(child);
            }
        }
    }
    return pages;
}

// Decodes each chosen picture once, fetched by its row with 'pictureSql', and gives the links
// their table numbers.
void GiveIcons(TBookmarks& owner, TSqliteDatabase& db, const char* pictureSql, TPages& pages) {
    TSqliteQuery picture(db, pictureSql);
    std::unordered_map<std::int64_t, int> numbers;  // row -> table number, -1: does not decode
    for (auto& [url, entry] : pages.order) {
        TPage& page = *entry;
        if (page.row == 0) continue;
        auto [it, fresh] = numbers.emplace(page.row, -1);
        if (fresh) {
            picture.Reset();
            picture.Bind(1, page.row);
            TIconPicture decoded;
            if (picture.Next() && DecodeSiteIcon(picture.Blob(0), owner.SiteIconSize, decoded))
                it->second = owner.AddSiteIcon(std::move(decoded));
        }
        if (it->second < 0) continue;
        page.link->ImageIndex = kSiteIconBase + it->second;
        for (TMenuItem* link : page.more) link->ImageIndex = kSiteIconBase + it->second;
    }
}

// Opens the copy of a store, in one read transaction for all the queries that follow: each
// query on its own would lock and check the file again.
bool OpenCopy(const TStoreCopy& copy, TSqliteDatabase& db) {
    if (copy.Path().empty() || !db.OpenReadOnly(copy.Path())) return false;
    TSqliteQuery begin(db, "BEGIN");
    begin.Next();
    return !begin.Failed();
}

bool HasColumns(TSqliteDatabase& db, const char* table, std::initializer_list<const char*> columns) {
    if (!db.HasTable(table)) return false;
    for (const char* column : columns)
        if (!db.HasColumn(table, column)) return false;
    return true;
}

}  // namespace

void ReadChromiumIcons(TBookmarks& owner, const std::string& profileFolder, TMenuItem* item, int origin) {
    TPages pages = LinksOf(item, origin);
    if (pages.order.empty()) return;
    const TStoreCopy copy(profileFolder + platform::kPathDelim + "Favicons");
    TSqliteDatabase db;
    if (!OpenCopy(copy, db) ||
        !HasColumns(db, "icon_mapping", {"page_url", "icon_id"}) ||
        !HasColumns(db, "favicon_bitmaps", {"id", "icon_id", "image_data", "width"}))
        return;
    // A page may be mapped to several icons (a favicon and a touch icon): all their bitmaps compete.
    std::unordered_map<std::int64_t, std::vector<TPage*>> wanted;
    TSqliteQuery mapping(db, "SELECT page_url, icon_id FROM icon_mapping");
    while (mapping.Next()) {
        auto it = pages.byUrl.find(mapping.Text(0));
        if (it != pages.byUrl.end()) wanted[mapping.Int(1)].push_back(&it->second);
    }
    if (wanted.empty()) return;
    TSqliteQuery bitmaps(db, "SELECT id, icon_id, width, image_data FROM favicon_bitmaps");
    while (bitmaps.Next()) {
        auto it = wanted.find(bitmaps.Int(1));
        if (it == wanted.end()) continue;
        const int width = CountedWidth(bitmaps.Int(2), bitmaps.Blob(3));
        for (TPage* page : it->second) page->Offer(bitmaps.Int(0), width, owner.SiteIconSize);
    }
    GiveIcons(owner, db, "SELECT image_data FROM favicon_bitmaps WHERE id = ?1", pages);
}

void ReadFirefoxIcons(TBookmarks& owner, const std::string& profileFolder, TMenuItem* item, int origin) {
    TPages pages = LinksOf(item, origin);
    if (pages.order.empty()) return;
    const TStoreCopy copy(profileFolder + platform::kPathDelim + "favicons.sqlite");
    TSqliteDatabase db;
    if (!OpenCopy(copy, db) ||
        !HasColumns(db, "moz_pages_w_icons", {"id", "page_url"}) ||
        !HasColumns(db, "moz_icons_to_pages", {"page_id", "icon_id"}) ||
        !HasColumns(db, "moz_icons", {"id", "icon_url", "width", "root", "data"}))
        return;
    std::unordered_map<std::int64_t, std::vector<TPage*>> linked;
    TSqliteQuery pageIcons(db, "SELECT p.page_url, t.icon_id FROM moz_pages_w_icons p "
                               "JOIN moz_icons_to_pages t ON t.page_id = p.id");
    while (pageIcons.Next()) {
        auto it = pages.byUrl.find(pageIcons.Text(0));
        if (it != pages.byUrl.end()) linked[pageIcons.Int(1)].push_back(&it->second);
    }
    // The site's root icon is not linked to its pages: Firefox finds it by its address.
    std::unordered_map<std::string, std::vector<TPage*>> byRoot;
    for (auto& [url, page] : pages.order) {
        std::string root = RootIconUrl(url);
        if (!root.empty()) byRoot[std::move(root)].push_back(page);
    }
    TSqliteQuery icons(db, "SELECT id, icon_url, width, root, data FROM moz_icons");
    while (icons.Next()) {
        const auto own = linked.find(icons.Int(0));
        const auto site = icons.Int(3) == 1 ? byRoot.find(std::string(icons.Text(1))) : byRoot.end();
        if (own == linked.end() && site == byRoot.end()) continue;
        const int width = CountedWidth(icons.Int(2), icons.Blob(4));
        if (own != linked.end())
            for (TPage* page : own->second) page->Offer(icons.Int(0), width, owner.SiteIconSize);
        if (site != byRoot.end())
            for (TPage* page : site->second) page->Offer(icons.Int(0), width, owner.SiteIconSize);
    }
    GiveIcons(owner, db, "SELECT data FROM moz_icons WHERE id = ?1", pages);
}

}  // namespace siteicons
