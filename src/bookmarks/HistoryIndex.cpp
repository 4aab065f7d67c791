// The visited pages in one block of text, best first, so that a query can stop once the best
// class is full; a filter of byte pairs a page passes over the pages that cannot match.
#include "bookmarks/HistoryIndex.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

#include "bookmarks/LinkScores.h"
#include "bookmarks/NormalizedQuery.h"
#include "bookmarks/PairFilter.h"
#include "bookmarks/Picks.h"
#include "bookmarks/SearchText.h"
#include "platform/Characters.h"
#include "platform/unicode.h"

namespace {
constexpr unsigned kTitleBits = 32, kAddressBits = 48;
constexpr std::size_t kAddressFilterBytes = kAddressBits / 8;

// A score as the index orders by it: none (0) for a negative one or not a number.
float ScoreOf(const TVisitedPage& page) { return page.score > 0 ? page.score : 0.0f; }

// The class of a page whose folded title is 'title', given that each word occurs in its title or
// address: 0 the title begins with the whole query, 1 every word starts a word of it, 2 every
// word is in it, 3 the rest.
unsigned ClassOf(std::string_view title, const std::vector<std::string_view>& words, std::string_view whole) {
    if (title.starts_with(whole)) return 0;
    unsigned cls = 1;
    for (const std::string_view word : words) {
        const std::size_t at = title.find(word);
        if (at == std::string_view::npos) return 3;
        if (cls == 1 && !searchtext::StartsAWord(title.data(), at, title.size(), word)) cls = 2;
    }
    return cls;
}
}  // namespace

void THistoryIndex::Clear() {
    FAdded.clear();
    FOrigins.clear();
    FText.clear();
    FText.shrink_to_fit();
    for (auto* v : {&FTitleLengths, &FProfiles, &FAddressPairs}) {
        v->clear();
        v->shrink_to_fit();
    }
    FOffsets.clear();
    FOffsets.shrink_to_fit();
    FTitlePairs.clear();
    FTitlePairs.shrink_to_fit();
    FPickRecords.clear();
    FPicked.clear();
    FPicked.shrink_to_fit();
}

void THistoryIndex::Add(int origin, std::vector<TVisitedPage> pages) {
    for (auto& [o, held] : FAdded)
        if (o == origin) {
            held.insert(held.end(), std::make_move_iterator(pages.begin()), std::make_move_iterator(pages.end()));
            return;
        }
    if (FAdded.size() < kMaxProfiles) FAdded.emplace_back(origin, std::move(pages));
}

std::string_view THistoryIndex::Address(std::uint32_t n) const {
    const std::uint32_t from = FOffsets[n] + FTitleLengths[n];
    return {FText.data() + from, FOffsets[n + 1] - from};
}

void THistoryIndex::Build(const std::function<bool(std::string_view address)>& bookmarked) {
    std::vector<std::pair<int, std::vector<TVisitedPage>>> added = std::move(FAdded);
    Clear();
    struct TItem {
        const TVisitedPage* page;
        std::uint64_t hash;
        std::uint32_t profile;
    };
    std::vector<TItem> items;
    for (std::uint32_t p = 0; p < added.size(); ++p) {
        FOrigins.push_back(added[p].first);
        for (const TVisitedPage& page : added[p].second)
            if (!page.address.empty() && !(bookmarked && bookmarked(page.address)))
                items.push_back({&page, linkscore::AddressHash(page.address), p});
    }
    // Each address once: by hash (the address where two meet), its best score first, then the
    // lower origin, then the profile and page added first.
    std::sort(items.begin(), items.end(), [&](const TItem& a, const TItem& b) {
        if (a.hash != b.hash) return a.hash < b.hash;
        if (const int c = a.page->address.compare(b.page->address); c != 0) return c < 0;
        if (ScoreOf(*a.page) != ScoreOf(*b.page)) return ScoreOf(*a.page) > ScoreOf(*b.page);
        if (FOrigins[a.profile] != FOrigins[b.profile]) return FOrigins[a.profile] < FOrigins[b.profile];
        return a.profile != b.profile ? a.profile < b.profile : a.page < b.page;
    });
    items.erase(std::unique(items.begin(), items.end(),
                            [](const TItem& a, const TItem& b) { return a.page->address == b.page->address; }),
                items.end());
    std::sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
        if (ScoreOf(*a.page) != ScoreOf(*b.page)) return ScoreOf(*a.page) > ScoreOf(*b.page);
        return a.page->address < b.page->address;
    });

    std::size_t text = 0;
    for (const TItem& item : items) text += std::min(item.page->title.size(), kMaxTitleBytes) + item.page->address.size();
    FText.reserve(std::min<std::size_t>(text, std::numeric_limits<std::uint32_t>::max()));
    FOffsets.reserve(items.size() + 1);
    FTitleLengths.reserve(items.size());
    FProfiles.reserve(items.size());
    FTitlePairs.reserve(items.size());
    FAddressPairs.reserve(items.size() * kAddressFilterBytes + 2);  // 8 bytes read at the last page's
    std::string folded;
    for (const TItem& item : items) {
        const std::string_view title = characters::CutToBytes(item.page->title, kMaxTitleBytes);
        const std::string& address = item.page->address;
        if (FText.size() + title.size() + address.size() > std::numeric_limits<std::uint32_t>::max()) break;
        FOffsets.push_back(static_cast<std::uint32_t>(FText.size()));
        FText.append(title).append(address);
        FTitleLengths.push_back(static_cast<std::uint8_t>(title.size()));
        FProfiles.push_back(static_cast<std::uint8_t>(item.profile));
        folded.clear();
        platform::AppendFoldedForSearch(folded, title);
        FTitlePairs.push_back(static_cast<std::uint32_t>(pairfilter::PairBits(folded, kTitleBits)));
        folded.clear();
        platform::AppendFoldedForSearch(folded, address);
        const std::uint64_t addressBits = pairfilter::PairBits(folded, kAddressBits);
        for (std::size_t b = 0; b < kAddressFilterBytes; ++b) FAddressPairs.push_back(static_cast<std::uint8_t>(addressBits >> (8 * b)));
    }
    FOffsets.push_back(static_cast<std::uint32_t>(FText.size()));
    FAddressPairs.resize(FAddressPairs.size() + 2);
    FText.shrink_to_fit();
    FAddressPairs.shrink_to_fit();
}

void THistoryIndex::UsePicks(const TPicks* picks, std::int64_t now) {
    FPickRecords.clear();
    FPicked.clear();
    if (!picks || picks->Records().empty() || Size() == 0) return;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byAddress;
    for (const TPicks::TRecord& r : picks->Records()) {
        byAddress[linkscore::AddressHash(r.address)].push_back(static_cast<std::uint32_t>(FPickRecords.size()));
        FPickRecords.push_back({r.query, TPicks::WeightAt(r, now)});
    }
    for (std::uint32_t n = 0; n < Size(); ++n) {
        const std::string_view address = Address(n);
        const auto it = byAddress.find(linkscore::AddressHash(address));
        if (it == byAddress.end()) continue;
        for (const std::uint32_t record : it->second)
            if (picks->Records()[record].address == address) FPicked.push_back({n, record});
    }
}

void THistoryIndex::Find(std::string_view query, std::vector<std::uint32_t>& entries, std::size_t most) const {
    entries.clear();
    const std::string whole = NormalizedQuery(query);
    const std::vector<std::string_view> words = searchtext::QueryWords(whole);
    if (words.empty() || Size() == 0 || most == 0) return;

    // What each word asks of a page's filters, and of its title when the page is to be of a
    // class below the last.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> needs;
    std::uint64_t titleNeeds = 0;
    for (const std::string_view word : words) {
        needs.emplace_back(pairfilter::PairBits(word, kTitleBits), pairfilter::PairBits(word, kAddressBits));
        titleNeeds |= needs.back().first;
    }
    const auto addressBits = [&](std::uint32_t n) {
        std::uint64_t bits;
        std::memcpy(&bits, FAddressPairs.data() + n * kAddressFilterBytes, sizeof bits);  // the padding at worst
        return bits & ((std::uint64_t{1} << kAddressBits) - 1);
    };
    // The class of page n, or 4 when it does not match.
    std::string title, address;
    const auto classOf = [&](std::uint32_t n) -> unsigned {
        title.clear();
        platform::AppendFoldedForSearch(title, Title(n));
        address.clear();
        for (const std::string_view word : words) {
            if (title.find(word) != std::string::npos) continue;
            if (address.empty()) platform::AppendFoldedForSearch(address, Address(n));
            if (address.find(word) == std::string::npos) return 4;
        }
        return ClassOf(title, words, whole);
    };

    // The picked pages first in their class, the most picked first, then in page order.
    std::array<std::vector<std::pair<double, std::uint32_t>>, 4> picked;
    std::vector<std::uint32_t> pickedEntries;
    for (std::size_t i = 0; i < FPicked.size();) {
        const std::uint32_t n = FPicked[i].entry;
        double weight = 0;
        bool begun = false;
        for (; i < FPicked.size() && FPicked[i].entry == n; ++i)
            if (const TPickRecord& r = FPickRecords[FPicked[i].record]; r.query.starts_with(whole)) {
                weight += r.weight;
                begun = true;
            }
        if (!begun) continue;
        pickedEntries.push_back(n);
        if (const unsigned cls = classOf(n); cls < 4) picked[cls].emplace_back(weight, n);
    }
    for (auto& p : picked)
        std::sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });

    // Then the rest in page order, each class as far as 'most' can need it; the first class full
    // ends the search, and once the last is full only a page whose title may hold every word is
    // read.
    std::array<std::vector<std::uint32_t>, 4> found;
    std::size_t nextPicked = 0;
    for (std::uint32_t n = 0; n < Size() && picked[0].size() + found[0].size() < most; ++n) {
        if (!pairfilter::MayHold(FTitlePairs[n], titleNeeds)) {
            if (found[3].size() >= most) continue;
            bool may = true;
            for (std::size_t w = 0; may && w < needs.size(); ++w)
                may = pairfilter::MayHold(FTitlePairs[n], needs[w].first) || pairfilter::MayHold(addressBits(n), needs[w].second);
            if (!may) continue;
        }
        while (nextPicked < pickedEntries.size() && pickedEntries[nextPicked] < n) ++nextPicked;
        if (nextPicked < pickedEntries.size() && pickedEntries[nextPicked] == n) continue;
        if (const unsigned cls = classOf(n); cls < 4 && found[cls].size() < most) found[cls].push_back(n);
    }
    for (std::size_t c = 0; c < 4; ++c) {
        for (const auto& p : picked[c]) entries.push_back(p.second);
        entries.insert(entries.end(), found[c].begin(), found[c].end());
    }
    if (entries.size() > most) entries.resize(most);
}

THistoryIndex::TRow THistoryIndex::Row(std::uint32_t entry) const {
    const std::string_view title = Title(entry), address = Address(entry);
    TRow row;
    row.caption = searchtext::CutForRow(std::string(title.empty() ? address.substr(0, searchtext::kRowCharacters * 4) : title));
    row.host = searchtext::CutForRow(std::string(searchtext::HostOf(address).substr(0, searchtext::kRowCharacters * 4)));
    row.address = std::string(address);
    row.origin = FOrigins[FProfiles[entry]];
    return row;
}

std::size_t THistoryIndex::Bytes() const {
    std::size_t picks = FPicked.capacity() * sizeof(TPicked) + FPickRecords.capacity() * sizeof(TPickRecord);
    for (const TPickRecord& r : FPickRecords) picks += r.query.capacity();
    return sizeof(*this) + FText.capacity() + FOffsets.capacity() * sizeof(std::uint32_t) + FTitleLengths.capacity() +
           FProfiles.capacity() + FTitlePairs.capacity() * sizeof(std::uint32_t) + FAddressPairs.capacity() +
           FOrigins.capacity() * sizeof(int) + picks;
}
