// What the Find window searches, and what the dump's search prints: the searches of a keyword
// the query begins with, then the links of the bookmark tree and of the catalogue, then the
// pages the browsers visited that are no bookmark; for the empty query the links used most. One
// index over both trees, built again whenever either changes, and one over the visited pages.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/FindIndex.h"
#include "bookmarks/HistoryIndex.h"
#include "bookmarks/Keywords.h"
#include "bookmarks/Link.h"
#include "controls/Bookmarks.h"
#include "framework/FindWindow.h"

class TPicks;

class TBookmarkSearch : public TFindSource {
public:
    // Searches 'bookmarks'' tree and 'catalogue' (the catalogue's own caption begins its paths;
    // the browsers' folders begin theirs); neither is owned, and both must outlive this.
    TBookmarkSearch(const TBookmarks& bookmarks, const TBookmarkTree& catalogue)
        : FBookmarks(bookmarks), FCatalogue(catalogue) {}
    // Waits for a build of the visited pages' index under way.
    ~TBookmarkSearch();
    TBookmarkSearch(const TBookmarkSearch&) = delete;
    TBookmarkSearch& operator=(const TBookmarkSearch&) = delete;

    // With these set, the visited pages' index is built on a thread of its own, a million pages
    // taking a second, and these run on the user-interface thread around its taking over the
    // one in use; the pages are listed from then on. Unset: built at once.
    std::function<void()> OnHistoryChanging, OnHistoryChanged;

    enum class TKind { Keyword, Bookmark, History };
    // The picture of a visited page's row (-1: none).
    int HistoryImage = -1;

    // Lets go of the trees, before one of them changes or goes: nothing is found until Build.
    void Forget();
    // The index again over both trees, with the component's figures, and 'picks' (nullptr:
    // none) as they weigh at 'now' (seconds since 1970).
    void Build(const TPicks* picks, std::int64_t now);
    // The figures changed over the same trees: the ranks are made again, and the visited pages'
    // index where the pages are others.
    void Rescore();
    // The picks changed: as Build takes them.
    void UsePicks(const TPicks* picks, std::int64_t now);
    std::size_t Links() const { return FIndex.Size(); }

    std::size_t Size() const override { return FIndex.Size(); }
    void Find(std::string_view query, std::vector<std::uint32_t>& entries) const override;
    TFindRow Row(std::uint32_t entry) const override;
    // A rebuild makes new items: the same link has the same folders, caption, address and origin.
    std::string Identity(std::uint32_t entry) const override;

    TKind Kind(std::uint32_t entry) const {
        return entry & kKeywordRow ? TKind::Keyword : entry & kHistoryRow ? TKind::History : TKind::Bookmark;
    }
    // The link a row opens, for the query that found it.
    TLink Link(std::uint32_t entry, std::string_view query) const;

private:
    // A row that is a keyword's search rather than a link: the keyword's number in this bit.
    static constexpr std::uint32_t kKeywordRow = 0x80000000u;
    // A row that is a visited page: its entry in the visited pages' index in these bits.
    static constexpr std::uint32_t kHistoryRow = 0x40000000u;
    // At most this many visited pages are listed.
    static constexpr std::size_t kMostHistoryRows = 200;
    void BuildHistory();
    void BuildHistoryApart();
    void TakeHistory(unsigned build, std::shared_ptr<THistoryIndex> built, TVisits of);
    const TKeywords& Keywords() const { return FBookmarks.Figures().Keywords; }
    const TBookmarks& FBookmarks;
    const TBookmarkTree& FCatalogue;
    TFindIndex FIndex;
    THistoryIndex FHistory;
    TVisits FHistoryOf;            // the pages FHistory was built of
    // The site icon of each host a bookmark with one stands on: a visited page of the host
    // shows it. Made with the bookmarks' index.
    std::unordered_map<std::string, int> FHostIcons;
    const TPicks* FPicks = nullptr;
    std::int64_t FPicksAt = 0;
    std::thread FBuilder;              // the build apart under way, or the last one
    unsigned FBuild = 0;               // the newest build asked for; an older one's result goes
    bool FBuilding = false;            // a build apart has not handed its result yet
    bool FBuildAgain = false;          // asked for meanwhile: the newest pages, once it has
    std::shared_ptr<std::atomic<bool>> FAlive = std::make_shared<std::atomic<bool>>(true);
    bool FKeywordsUsable = false;  // not while a tree is changing
    mutable std::string FQuery;    // the one the rows were found for
};
