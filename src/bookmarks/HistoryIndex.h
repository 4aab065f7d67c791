// The search over the pages the browsers visited, listed below the bookmarks the Find window
// finds: compact enough for a million pages, quick enough for every keystroke.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/PairFilter.h"
#include "bookmarks/VisitedPages.h"

class TPicks;

class THistoryIndex {
public:
    // One profile's pages: 'origin' is its browser profile's number in the bookmark tree
    // (TBrowserOrigin), > 0. At most kMaxProfiles origins are kept; the pages of more are not.
    void Add(int origin, std::vector<TVisitedPage> pages);
    // The same, sharing pages kept elsewhere instead of a copy of them.
    void Add(int origin, std::shared_ptr<const std::vector<TVisitedPage>> pages);
    // Builds the index over what was added: a page whose address is bookmarked
    // ('bookmarked(address)' true) is left out, and the same address in several profiles is kept
    // once, under the profile where it scores highest (ties: the lower origin). A page without
    // an address is left out; a title is held to its first kMaxTitleBytes (at a character
    // boundary). Pages are held until the texts pass 4 GiB; those after are left out.
    void Build(const std::function<bool(std::string_view address)>& bookmarked);
    // The user's picks, their weights as they stand at 'now' (seconds since 1970): each ranks
    // the page of its address. Kept until the next Build or UsePicks; nullptr: none.
    void UsePicks(const TPicks* picks, std::int64_t now);
    // At most 'most' pages matching 'query' (UTF-8), best first; an empty or blank query gives
    // none. The query is cut at blanks into words; a page matches when every folded word occurs
    // in its folded title or address. Classes: (a) the title starts with the whole query
    // (NormalizedQuery), (b) every word starts a word of the title, (c) every word occurs in
    // the title, (d) the rest; a word of the title starts after anything but an ASCII letter or
    // digit or a byte of a non-ASCII character. Within a class: first the pages picked for a
    // query that begins with this one, the most picked first; then by score, the highest first;
    // then by address.
    void Find(std::string_view query, std::vector<std::uint32_t>& entries, std::size_t most = 200) const;
    struct TRow {
        std::string caption;  // the page's title, else its address
        std::string host;     // of its address; empty when it names none
        std::string address;  // whole, to open
        int origin;           // its browser profile
    };
    // Caption and host at most 260 characters each, cut at a character boundary.
    TRow Row(std::uint32_t entry) const;
    std::size_t Size() const { return FTitleLengths.size(); }
    // The bytes the index holds, against PageTextBytes(), the titles and whole addresses of its
    // pages: an address's "scheme://host" shared with other pages is held once.
    std::size_t Bytes() const;
    std::size_t PageTextBytes() const { return FPageTextBytes; }
    void Clear();

    static constexpr std::size_t kMaxProfiles = 255;
    static constexpr std::size_t kMaxTitleBytes = 255;

private:
    struct TPickRecord {
        std::string query;
        double weight;
    };
    struct TPicked {
        std::uint32_t entry, record;
    };
    struct TWordNeeds;
    std::string_view Title(std::uint32_t n) const { return {FText.data() + FOffsets[n], FTitleLengths[n]}; }
    // Of its address what follows its host, or the whole address where that is not shared.
    std::string_view AddressRest(std::uint32_t n) const;
    std::string_view HostText(std::uint32_t h, bool folded) const;
    std::string Address(std::uint32_t n) const;

    // Until Build, by profile; shared, as the figures keep the pages as read.
    std::vector<std::pair<int, std::vector<std::shared_ptr<const std::vector<TVisitedPage>>>>> FAdded;
    std::vector<int> FOrigins;  // of the profiles, by their number in FProfiles
    // The pages, best first (by score, then address): each one's title then the rest of its
    // address in FText, from FOffsets[n] to FOffsets[n + 1] (one more offset than pages); the
    // start of its address is host FHosts[n] (kNoHost: none, the address is all in FText).
    std::string FText;
    std::vector<std::uint32_t> FOffsets;
    std::vector<std::uint8_t> FTitleLengths;
    std::vector<std::uint8_t> FProfiles;
    std::vector<std::uint32_t> FHosts;
    // The "scheme://host" the pages share, as given and folded: host h from FHostStarts[h] to
    // FHostStarts[h + 1] in each.
    std::string FHostText, FHostFolded;
    std::vector<std::uint32_t> FHostStarts, FHostFoldedStarts;
    // A filter a page: which byte pairs its folded title holds and the folded rest of its
    // address, as pairfilter::PairBits tells them; a word of a host is looked up in the host.
    std::vector<pairfilter::TWideBits> FTitlePairs;
    std::vector<std::uint64_t> FRestPairs;
    std::size_t FPageTextBytes = 0;
    std::vector<TPickRecord> FPickRecords;
    std::vector<TPicked> FPicked;  // by entry
};
