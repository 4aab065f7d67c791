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
#include "platform/ascii.h"
#include "platform/unicode.h"

namespace {
constexpr unsigned kPairBits = 64;
constexpr std::uint32_t kNoHost = std::numeric_limits<std::uint32_t>::max();
// What ends the host of an address, and starts what follows it.
constexpr std::string_view kAfterHost = "/?#\\";

// A score as the index orders by it: none (0) for a negative one or not a number.
float ScoreOf(const TVisitedPage& page) { return page.score > 0 ? page.score : 0.0f; }

// The bytes of "scheme://host" at the start of 'address'; 0 for an address without "://". It ends
// at an ASCII byte, so the address folds as its two parts folded.
std::size_t HostLength(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return 0;
    return std::min(address.find_first_of(kAfterHost, scheme + 3), address.size());
}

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

// What a word asks of a page: the pairs of its title, or of the rest of its address, unless its
// host holds the word; where the word may begin in the host and go on past it, only the pairs
// from its last byte that can start the rest.
struct THistoryIndex::TWordNeeds {
    pairfilter::TWideBits titlePairs;
    std::uint64_t pairs, tail;
    std::vector<std::uint8_t> hosts;  // by host: 0 not in it, 1 in it, 2 may go on past it
};

void THistoryIndex::Clear() {
    FAdded.clear();
    FOrigins.clear();
    for (auto* s : {&FText, &FHostText, &FHostFolded}) {
        s->clear();
        s->shrink_to_fit();
    }
    for (auto* v : {&FTitleLengths, &FProfiles}) {
        v->clear();
        v->shrink_to_fit();
    }
    for (auto* v : {&FOffsets, &FHosts, &FHostStarts, &FHostFoldedStarts}) {
        v->clear();
        v->shrink_to_fit();
    }
    FTitlePairs.clear();
    FTitlePairs.shrink_to_fit();
    FRestPairs.clear();
    FRestPairs.shrink_to_fit();
    FPageTextBytes = 0;
    FPickRecords.clear();
    FPicked.clear();
    FPicked.shrink_to_fit();
}

void THistoryIndex::Add(int origin, std::vector<TVisitedPage> pages) {
    Add(origin, std::make_shared<const std::vector<TVisitedPage>>(std::move(pages)));
}

void THistoryIndex::Add(int origin, std::shared_ptr<const std::vector<TVisitedPage>> pages) {
    if (!pages) return;
    for (auto& [o, held] : FAdded)
        if (o == origin) {
            held.push_back(std::move(pages));
            return;
        }
    if (FAdded.size() < kMaxProfiles) FAdded.push_back({origin, {std::move(pages)}});
}

std::string_view THistoryIndex::AddressRest(std::uint32_t n) const {
    const std::uint32_t from = FOffsets[n] + FTitleLengths[n];
    return {FText.data() + from, FOffsets[n + 1] - from};
}

std::string_view THistoryIndex::HostText(std::uint32_t h, bool folded) const {
    const auto& starts = folded ? FHostFoldedStarts : FHostStarts;
    return std::string_view(folded ? FHostFolded : FHostText).substr(starts[h], starts[h + 1] - starts[h]);
}

std::string THistoryIndex::Address(std::uint32_t n) const {
    std::string address(FHosts[n] == kNoHost ? std::string_view() : HostText(FHosts[n], false));
    return address.append(AddressRest(n));
}

void THistoryIndex::Build(const std::function<bool(std::string_view address)>& bookmarked) {
    const auto added = std::move(FAdded);
    Clear();
    struct TItem {
        const TVisitedPage* page;
        std::uint64_t hash;
        std::uint32_t profile;
    };
    std::vector<TItem> items;
    for (std::uint32_t p = 0; p < added.size(); ++p) {
        FOrigins.push_back(added[p].first);
        for (const auto& pages : added[p].second)
            for (const TVisitedPage& page : *pages)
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

    // A host is held once where pages share it; one page's stays in its address.
    std::unordered_map<std::string_view, std::uint32_t> hosts;
    for (const TItem& item : items)
        if (const std::size_t length = HostLength(item.page->address); length > 0)
            ++hosts[std::string_view(item.page->address).substr(0, length)];
    std::size_t text = 0;
    for (auto& [host, count] : hosts) {
        if (count < 2 || FHostFolded.size() + host.size() * 3 > std::numeric_limits<std::uint32_t>::max()) {
            count = kNoHost;
            continue;
        }
        count = static_cast<std::uint32_t>(FHostStarts.size());
        FHostStarts.push_back(static_cast<std::uint32_t>(FHostText.size()));
        FHostFoldedStarts.push_back(static_cast<std::uint32_t>(FHostFolded.size()));
        FHostText.append(host);
        platform::AppendFoldedForSearch(FHostFolded, host);
    }
    FHostStarts.push_back(static_cast<std::uint32_t>(FHostText.size()));
    FHostFoldedStarts.push_back(static_cast<std::uint32_t>(FHostFolded.size()));
    const auto hostOf = [&](const std::string& address) -> std::pair<std::uint32_t, std::size_t> {
        const std::size_t length = HostLength(address);
        if (length == 0) return {kNoHost, 0};
        const auto it = hosts.find(std::string_view(address).substr(0, length));  // each one counted
        if (it->second == kNoHost) return {kNoHost, 0};
        return {it->second, length};
    };
    for (const TItem& item : items)
        text += std::min(item.page->title.size(), kMaxTitleBytes) + item.page->address.size() - hostOf(item.page->address).second;
    FText.reserve(std::min<std::size_t>(text, std::numeric_limits<std::uint32_t>::max()));
    FOffsets.reserve(items.size() + 1);
    FTitleLengths.reserve(items.size());
    FProfiles.reserve(items.size());
    FHosts.reserve(items.size());
    FTitlePairs.reserve(items.size());
    FRestPairs.reserve(items.size());
    std::string folded;
    for (const TItem& item : items) {
        const std::string_view title = characters::CutToBytes(item.page->title, kMaxTitleBytes);
        const auto [host, length] = hostOf(item.page->address);
        const std::string_view rest = std::string_view(item.page->address).substr(length);
        if (FText.size() + title.size() + rest.size() > std::numeric_limits<std::uint32_t>::max()) break;
        FOffsets.push_back(static_cast<std::uint32_t>(FText.size()));
        FText.append(title).append(rest);
        FPageTextBytes += title.size() + item.page->address.size();
        FTitleLengths.push_back(static_cast<std::uint8_t>(title.size()));
        FProfiles.push_back(static_cast<std::uint8_t>(item.profile));
        FHosts.push_back(host);
        folded.clear();
        platform::AppendFoldedForSearch(folded, title);
        FTitlePairs.push_back(pairfilter::WidePairBits(folded));
        folded.clear();
        platform::AppendFoldedForSearch(folded, rest);
        FRestPairs.push_back(pairfilter::PairBits(folded, kPairBits));
    }
    FOffsets.push_back(static_cast<std::uint32_t>(FText.size()));
    FText.shrink_to_fit();
    FHostText.shrink_to_fit();
    FHostFolded.shrink_to_fit();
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
        const std::string address = Address(n);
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

    // What each word asks of a page's filters and host, and all words of its title when the page
    // is to be of a class below the last.
    const std::size_t hostCount = FHostStarts.size() - 1;
    std::vector<TWordNeeds> needs(words.size());
    pairfilter::TWideBits titleNeeds;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string_view word = words[w];
        TWordNeeds& need = needs[w];
        need.titlePairs = pairfilter::WidePairBits(word);
        titleNeeds |= need.titlePairs;
        need.pairs = pairfilter::PairBits(word, kPairBits);
        const std::size_t last = word.find_last_of(kAfterHost);
        const bool mayCross = last != std::string_view::npos && last > 0;
        need.tail = mayCross ? pairfilter::PairBits(word.substr(last), kPairBits) : need.pairs;
        need.hosts.resize(hostCount);
        for (std::uint32_t h = 0; h < hostCount; ++h) {
            const std::string_view host = HostText(h, true);
            if (host.find(word) != std::string_view::npos) {
                need.hosts[h] = 1;
                continue;
            }
            for (std::size_t k = 1; mayCross && k < word.size() && need.hosts[h] == 0; ++k)
                if (kAfterHost.find(word[k]) != std::string_view::npos && host.ends_with(word.substr(0, k))) need.hosts[h] = 2;
        }
    }
    const auto addressMayHold = [&](std::uint32_t n, const TWordNeeds& need) {
        const std::uint32_t h = FHosts[n];
        if (h == kNoHost) return pairfilter::MayHold(FRestPairs[n], need.pairs);
        return need.hosts[h] == 1 || pairfilter::MayHold(FRestPairs[n], need.hosts[h] == 2 ? need.tail : need.pairs);
    };
    std::string title, address;
    // The class of page n, or 4 when it does not match or, 'titleOnly', its title does not hold
    // every word.
    const auto classOf = [&](std::uint32_t n, bool titleOnly) -> unsigned {
        title.clear();
        platform::AppendFoldedForSearch(title, Title(n));
        address.clear();
        for (std::size_t w = 0; w < words.size(); ++w) {
            if (title.find(words[w]) != std::string::npos) continue;
            if (titleOnly) return 4;
            const std::uint32_t h = FHosts[n];
            if (h != kNoHost && needs[w].hosts[h] == 1) continue;
            if (address.empty()) {
                if (h != kNoHost) address = HostText(h, true);
                platform::AppendFoldedForSearch(address, AddressRest(n));
            }
            if (address.find(words[w]) == std::string::npos) return 4;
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
        if (const unsigned cls = classOf(n, false); cls < 4) picked[cls].emplace_back(weight, n);
    }
    for (auto& p : picked)
        std::sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });

    // Then the rest in page order. A page of a class is wanted only while that class and those
    // before it hold fewer than 'most': the first class full ends the search; below the last
    // class only a page whose title may hold every word is read, and for the first class only
    // one whose title may begin with the query.
    std::array<std::vector<std::uint32_t>, 4> found;
    const auto lastWanted = [&]() -> int {
        std::size_t held = 0;
        for (int c = 0; c < 4; ++c)
            if ((held += picked[c].size() + found[c].size()) >= most) return c - 1;
        return 3;
    };
    const char first = whole[0];
    const bool firstIsAscii = static_cast<unsigned char>(first) < 0x80;
    std::size_t nextPicked = 0;
    int wanted = lastWanted();
    for (std::uint32_t n = 0; n < Size() && wanted >= 0; ++n) {
        if (!pairfilter::MayHold(FTitlePairs[n], titleNeeds)) {
            if (wanted < 3) continue;
            bool may = true;
            for (std::size_t w = 0; may && w < needs.size(); ++w)
                may = pairfilter::MayHold(FTitlePairs[n], needs[w].titlePairs) || addressMayHold(n, needs[w]);
            if (!may) continue;
        } else if (wanted == 0 && firstIsAscii && FTitleLengths[n] > 0) {
            const char c = Title(n)[0];
            if (static_cast<unsigned char>(c) < 0x80 && ascii::Lower(c) != first) continue;
        }
        while (nextPicked < pickedEntries.size() && pickedEntries[nextPicked] < n) ++nextPicked;
        if (nextPicked < pickedEntries.size() && pickedEntries[nextPicked] == n) continue;
        if (const unsigned cls = classOf(n, wanted < 3); static_cast<int>(cls) <= wanted) {
            found[cls].push_back(n);
            wanted = lastWanted();
        }
    }
    for (std::size_t c = 0; c < 4; ++c) {
        for (const auto& p : picked[c]) entries.push_back(p.second);
        entries.insert(entries.end(), found[c].begin(), found[c].end());
    }
    if (entries.size() > most) entries.resize(most);
}

THistoryIndex::TRow THistoryIndex::Row(std::uint32_t entry) const {
    const std::string_view title = Title(entry);
    const std::string address = Address(entry);
    TRow row;
    row.caption = searchtext::CutForRow(std::string(title.empty() ? address.substr(0, searchtext::kRowCharacters * 4) : title));
    row.host = searchtext::CutForRow(std::string(searchtext::HostOf(address).substr(0, searchtext::kRowCharacters * 4)));
    row.address = address;
    row.origin = FOrigins[FProfiles[entry]];
    return row;
}

std::size_t THistoryIndex::Bytes() const {
    std::size_t picks = FPicked.capacity() * sizeof(TPicked) + FPickRecords.capacity() * sizeof(TPickRecord);
    for (const TPickRecord& r : FPickRecords) picks += r.query.capacity();
    return sizeof(*this) + FText.capacity() + FHostText.capacity() + FHostFolded.capacity() +
           (FOffsets.capacity() + FHosts.capacity() + FHostStarts.capacity() + FHostFoldedStarts.capacity()) * sizeof(std::uint32_t) +
           FTitleLengths.capacity() + FProfiles.capacity() + FTitlePairs.capacity() * sizeof(pairfilter::TWideBits) + FRestPairs.capacity() * sizeof(std::uint64_t) +
           FOrigins.capacity() * sizeof(int) + picks;
}
