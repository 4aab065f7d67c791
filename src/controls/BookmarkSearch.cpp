// The Find window's rows: keyword searches first, then the links in the index's order.
#include "controls/BookmarkSearch.h"

#include <optional>

#include "bookmarks/NormalizedQuery.h"

void TBookmarkSearch::Forget() {
    FKeywordsUsable = false;
    FIndex.Clear();
}

void TBookmarkSearch::Build(const TPicks* picks, std::int64_t now) {
    FIndex.Build({{&FBookmarks.Tree().Root(), false}, {FCatalogue.Root().First(), true}}, &FBookmarks.Figures().Scores,
                 &FBookmarks.Figures().Tags);
    FIndex.UsePicks(picks, now);
    FKeywordsUsable = true;
}

void TBookmarkSearch::Rescore() { FIndex.Rescore(&FBookmarks.Figures().Scores); }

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
    TFindIndex::TRow row = FIndex.Row(entry);
    if (!row.tags.empty()) row.path += std::string(row.path.empty() ? "" : kFindRowSeparator) + "tags: " + row.tags;
    return {std::move(row.caption), std::move(row.path), std::move(row.host), row.image};
}

std::string TBookmarkSearch::Identity(std::uint32_t entry) const {
    if (entry & kKeywordRow) {
        const TKeyword& keyword = Keywords()[entry & ~kKeywordRow];
        return "keyword\n" + keyword.keyword + '\n' + keyword.address + '\n' + std::to_string(keyword.origin);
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
    // A catalogue entry, origin 0, has none in either tree.
    return LinkOf(FBookmarks.Tree(), *FIndex.Item(entry));
}
