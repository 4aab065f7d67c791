// The Find window's rows: keyword searches first, then the links in the index's order.
#include "controls/BookmarkSearch.h"

#include <optional>
#include <utility>
#include <unordered_set>

#include "bookmarks/NormalizedQuery.h"
#include "bookmarks/SearchText.h"
#include "platform/gui.h"

namespace {
// The addresses of a tree's links, each once.
void AddLinks(const TBookmarkNode& root, std::unordered_set<std::string>& addresses) {
    ForEachNode(root, [&](const TBookmarkNode& node, int) {
        if (node.IsLink()) addresses.emplace(node.Address());
    });
}

// The index of 'visits', less the pages of 'bookmarked' addresses.
void BuildOver(THistoryIndex& index, const TVisits& visits, const std::unordered_set<std::string>& bookmarked) {
    for (const auto& [origin, pages] : visits.Profiles)
        if (pages) index.Add(origin, pages);
    index.Build([&](std::string_view address) { return bookmarked.count(std::string(address)) != 0; });
}
}  // namespace

TBookmarkSearch::~TBookmarkSearch() {
    *FAlive = false;
    if (FBuilder.joinable()) FBuilder.join();
}

void TBookmarkSearch::Forget() {
    FKeywordsUsable = false;
    FIndex.Clear();
    FHostIcons.clear();
    FHistory.Clear();
    FHistoryOf = {};
    ++FBuild;  // a build apart under way is of the trees that go
    FBuildAgain = false;
}

void TBookmarkSearch::Build(const TPicks* picks, std::int64_t now) {
    FPicks = picks;
    FPicksAt = now;
    FIndex.Build({{&FBookmarks.Tree().Root(), false}, {FCatalogue.Root().First(), true}}, &FBookmarks.Figures().Scores,
                 &FBookmarks.Figures().Tags);
    FIndex.UsePicks(picks, now);
    FHostIcons.clear();
    ForEachNode(FBookmarks.Tree().Root(), [&](const TBookmarkNode& node, int) {
        if (node.IsLink() && FBookmarks.SiteIcons().Holds(node.Picture))
            FHostIcons.emplace(searchtext::HostOf(node.Address()), node.Picture);
    });
    // A live reload's tree comes with its pages: they follow when their index is built.
    if (OnHistoryChanged && !FBookmarks.Figures().Visits.Profiles.empty()) BuildHistoryApart();
    else BuildHistory();
    FKeywordsUsable = true;
}

void TBookmarkSearch::BuildHistory() {
    ++FBuild;  // a build apart under way is of older pages
    FBuildAgain = false;
    FHistory.Clear();
    FHistoryOf = FBookmarks.Figures().Visits;
    if (FHistoryOf.Profiles.empty()) return;
    // A page that is a bookmark of any source shows as that bookmark only.
    std::unordered_set<std::string> bookmarked;
    AddLinks(FBookmarks.Tree().Root(), bookmarked);
    AddLinks(FCatalogue.Root(), bookmarked);
    BuildOver(FHistory, FHistoryOf, bookmarked);
    FHistory.UsePicks(FPicks, FPicksAt);
}

void TBookmarkSearch::BuildHistoryApart() {
    const unsigned build = ++FBuild;
    // One at a time, without waiting for it here: each profile's pages come on their own, and
    // the one under way starts a build of the newest when it hands its result.
    if (FBuilding) {
        FBuildAgain = true;
        return;
    }
    FBuilding = true;
    TVisits of = FBookmarks.Figures().Visits;
    auto bookmarked = std::make_shared<std::unordered_set<std::string>>();
    AddLinks(FBookmarks.Tree().Root(), *bookmarked);
    AddLinks(FCatalogue.Root(), *bookmarked);
    if (FBuilder.joinable()) FBuilder.join();  // the last one, which has handed its result
    // The pages are shared and never change; the picks are the user-interface thread's, given
    // once it takes the index over.
    FBuilder = std::thread([this, alive = FAlive, build, of = std::move(of), bookmarked]() mutable {
        std::shared_ptr<THistoryIndex> built;
        try {
            built = std::make_shared<THistoryIndex>();
            BuildOver(*built, of, *bookmarked);
        } catch (...) {
            built.reset();  // out of memory: the search keeps the pages it lists
        }
        platform::Post([this, alive, build, built, of = std::move(of)]() mutable {
            if (*alive) TakeHistory(build, std::move(built), std::move(of));
        });
    });
}

void TBookmarkSearch::TakeHistory(unsigned build, std::shared_ptr<THistoryIndex> built, TVisits of) {
    FBuilding = false;
    if (std::exchange(FBuildAgain, false)) {
        BuildHistoryApart();  // newer pages came meanwhile
        return;
    }
    if (build != FBuild || !built) return;  // the trees went meanwhile, or the memory ran out
    if (OnHistoryChanging) OnHistoryChanging();
    FHistory = std::move(*built);
    FHistoryOf = std::move(of);
    FHistory.UsePicks(FPicks, FPicksAt);
    if (OnHistoryChanged) OnHistoryChanged();
}

void TBookmarkSearch::Rescore() {
    FIndex.Rescore(&FBookmarks.Figures().Scores);
    if (FHistoryOf == FBookmarks.Figures().Visits) return;
    if (OnHistoryChanged) BuildHistoryApart();
    else BuildHistory();
}

void TBookmarkSearch::UsePicks(const TPicks* picks, std::int64_t now) {
    FPicks = picks;
    FPicksAt = now;
    FIndex.UsePicks(picks, now);
    FHistory.UsePicks(picks, now);
}

void TBookmarkSearch::Find(std::string_view query, std::vector<std::uint32_t>& entries) const {
    FQuery = query;
    entries.clear();
    if (NormalizedQuery(query).empty()) {
        FIndex.MostUsed(entries);
        return;
    }
    std::vector<std::uint32_t> links;
    FIndex.Find(query, links);
    if (FKeywordsUsable) Keywords().Match(query, entries);
    for (std::uint32_t& k : entries) k |= kKeywordRow;
    entries.insert(entries.end(), links.begin(), links.end());
    std::vector<std::uint32_t> pages;
    FHistory.Find(query, pages, kMostHistoryRows);
    for (const std::uint32_t page : pages) entries.push_back(page | kHistoryRow);
}

TFindRow TBookmarkSearch::Row(std::uint32_t entry) const {
    if (entry & kKeywordRow) {
        const std::size_t k = entry & ~kKeywordRow;
        const TKeyword& keyword = Keywords()[k];
        TFindIndex::TRow shown = FIndex.AddressRow(Keywords().Address(k, FQuery));
        // By the browser, not the keyword's form: a Vivaldi nickname takes its words as Firefox's do.
        const TBrowserOrigin* origin = FBookmarks.Tree().OriginOf(keyword.origin);
        const int image = origin && origin->Row->Family == TSourceFamily::Firefox ? FBookmarks.FirefoxLinkImage
                                                                                   : FBookmarks.ChromiumLinkImage;
        return {Keywords().Caption(k, FQuery), "Keyword \"" + keyword.keyword + "\"", std::move(shown.host), image};
    }
    if (entry & kHistoryRow) {
        THistoryIndex::TRow page = FHistory.Row(entry & ~kHistoryRow);
        std::string where;
        if (const TBrowserOrigin* origin = FBookmarks.Tree().OriginOf(page.origin)) {
            where = std::string(origin->Row->Caption) + searchtext::kPathSeparator;
            if (!origin->ProfileName.empty()) where += origin->ProfileName + searchtext::kPathSeparator;
        }
        // The site's icon where a bookmark of its host has one, else the visited page's picture.
        const auto icon = FHostIcons.find(std::string(searchtext::HostOf(page.address)));
        const int image = icon != FHostIcons.end() ? icon->second : HistoryImage;
        return {std::move(page.caption), where + "History", std::move(page.host), image};
    }
    TFindIndex::TRow row = FIndex.Row(entry);
    if (!row.tags.empty()) row.path += std::string(row.path.empty() ? "" : kFindRowSeparator) + "tags: " + row.tags;
    return {std::move(row.caption), std::move(row.path), std::move(row.host), row.image};
}

std::string TBookmarkSearch::Identity(std::uint32_t entry) const {
    if (entry & kKeywordRow) {
        const TKeyword& keyword = Keywords()[entry & ~kKeywordRow];
        return "keyword\n" + keyword.keyword + '\n' + keyword.address + '\n' + std::to_string(keyword.origin);
    }
    if (entry & kHistoryRow) {
        const THistoryIndex::TRow page = FHistory.Row(entry & ~kHistoryRow);
        return "history\n" + page.address + '\n' + std::to_string(page.origin);
    }
    const TBookmarkNode* link = FIndex.Item(entry);
    return FIndex.Row(entry).path + '\n' + std::string(link->Caption()) + '\n' + std::string(link->Address()) + '\n' +
           std::to_string(link->Origin);
}

TLink TBookmarkSearch::Link(std::uint32_t entry, std::string_view query) const {
    if (entry & kKeywordRow) {
        const std::size_t k = entry & ~kKeywordRow;
        const TKeyword& keyword = Keywords()[k];
        const TBrowserOrigin* origin = FBookmarks.Tree().OriginOf(keyword.origin);
        // Made of outside text, it may be no web address: the one road checks it as every link.
        return {keyword.name, Keywords().Address(k, query),
                origin ? std::optional<TBrowserOrigin>(*origin) : std::nullopt};
    }
    if (entry & kHistoryRow) {
        THistoryIndex::TRow page = FHistory.Row(entry & ~kHistoryRow);
        const TBrowserOrigin* origin = FBookmarks.Tree().OriginOf(page.origin);
        return {std::move(page.caption), std::move(page.address),
                origin ? std::optional<TBrowserOrigin>(*origin) : std::nullopt};
    }
    // A catalogue entry, origin 0, has none in either tree.
    return LinkOf(FBookmarks.Tree(), *FIndex.Item(entry));
}
