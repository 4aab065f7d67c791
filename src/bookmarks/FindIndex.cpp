// The search index: folded keys in one block of text, scanned whole for each word; folder
// paths shared by their links.
#include "bookmarks/FindIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "bookmarks/LinkScores.h"
#include "bookmarks/LinkTags.h"
#include "bookmarks/NormalizedQuery.h"
#include "bookmarks/Picks.h"
#include "bookmarks/SearchText.h"
#include "platform/Characters.h"
#include "platform/unicode.h"

namespace {
using searchtext::CutForRow;
using searchtext::HostOf;
using searchtext::InWord;
using searchtext::kPathSeparator;
using searchtext::kRowCharacters;
using searchtext::StartsAWord;
constexpr std::size_t kPathNames = 4;      // a longer path shows "… › " and the last three
const char kPathCut[] = "\xE2\x80\xA6";          // "…"
// Where a word occurs in an entry, one more than the class it allows: at the start of its
// caption, at the start of a word of it, inside a word of it, or only in its address or folder
// path.
constexpr std::uint8_t kAtStart = 1, kAtWordStart = 2, kInsideWord = 3, kElsewhere = 4;
// NULs after the last key, so that a word of at most this many bytes is compared as one load.
constexpr std::size_t kKeyPad = 8;
// A match in the running: its entry, and in the top two bits its class.
constexpr std::uint32_t kEntryBits = 0x3FFFFFFFu;

// 'caption' as the menu shows it, from position 'from' on, in place: a single "&" marks the
// access key, "&&" shows one "&".
void ShowAccessKeys(std::string& caption, std::size_t from) {
    std::size_t to = from;
    for (std::size_t i = from; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 == caption.size() || caption[i + 1] != '&') continue;  // a mark
            ++i;                                                             // "&&"
        }
        caption[to++] = caption[i];
    }
    caption.resize(to);
}

// The start of a caption as shown, cut for a row; a huge caption is not copied whole.
std::string ShownHead(std::string_view caption) {
    std::string shown(caption.substr(0, kRowCharacters * 8));  // 4 bytes a character, "&&"
    ShowAccessKeys(shown, 0);
    shown.resize(characters::HeadBytes(shown, kRowCharacters));
    return shown;
}

// The bit that stands for a byte that begins a word: one each for the letters, one each for two
// digits, one for every byte of a non-ASCII character.
std::uint32_t WordStartBit(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return 1u << (b - 'a');
    if (b >= '0' && b <= '9') return 1u << (26 + (b - '0') / 2);
    return 1u << 31;
}

// Which bytes begin the words of a folded caption, as WordStartBit.
std::uint32_t WordStarts(std::string_view caption) {
    std::uint32_t starts = 0;
    for (std::size_t i = 0; i < caption.size(); ++i)
        if (InWord(caption[i]) && (i == 0 || !InWord(caption[i - 1]))) starts |= WordStartBit(caption[i]);
    return starts;
}

// A score as 13 bits that keep its order to 0.3 %: 0 for none, else 1 + 256 * log2(1 + score),
// at most kMaxRank (a score of about 4e9).
constexpr unsigned kRankBits = 13, kMaxRank = (1u << kRankBits) - 1;
std::uint16_t RankOf(float score) {
    if (!(score > 0)) return 0;
    const double rank = 1 + std::round(std::log2(1.0 + static_cast<double>(score)) * 256);
    return static_cast<std::uint16_t>(std::min(rank, static_cast<double>(kMaxRank)));
}

// Appends the key of 'caption' to 'keys' and returns where it starts. Folding keeps every "&"
// and makes none, so the marks can go after it, without a copy.
std::uint32_t AppendKey(std::string& keys, std::string_view caption) {
    const auto at = static_cast<std::uint32_t>(keys.size());
    platform::AppendFoldedForSearch(keys, caption);
    ShowAccessKeys(keys, at);
    return at;
}
}  // namespace

void TFindIndex::Clear() {
    FRanks.clear();
    FRanks.shrink_to_fit();
    FPickRecords.clear();
    FPicked.clear();
    FPicked.shrink_to_fit();
    FKeys.clear();
    FKeys.shrink_to_fit();
    FFolderKeys.clear();
    FFolderKeys.shrink_to_fit();
    FFolders.clear();
    FFolders.shrink_to_fit();
    FEntries.clear();
    FEntries.shrink_to_fit();
    FByteCounts.fill(0);
    FTags = nullptr;
}

void TFindIndex::Build(const std::vector<TRoot>& roots, const TLinkScores* scores, const TLinkTags* tags) {
    Clear();
    if (tags && !tags->Empty()) FTags = tags;
    std::vector<std::uint32_t> folderAt;  // the folder that holds the items of each depth
    auto addFolder = [&](const TBookmarkNode* item, std::uint32_t parent) {
        const std::uint32_t key = AppendKey(FFolderKeys, item->Caption());
        const std::uint32_t depth = parent == kNone ? 1 : FFolders[parent].depth + 1;
        FFolders.push_back({item, parent, key, static_cast<std::uint32_t>(FFolderKeys.size() - key), depth});
    };
    for (const TRoot& root : roots) {
        if (!root.item) continue;
        folderAt.assign(1, static_cast<std::uint32_t>(FFolders.size()));
        if (root.inPath) addFolder(root.item, kNone);
        else FFolders.push_back({nullptr, kNone, 0, 0, 0});
        ForEachNode(*root.item, [&](const TBookmarkNode& item, int depth) {
            folderAt.resize(static_cast<std::size_t>(depth) + 1);
            const std::uint32_t folder = folderAt.back();
            if (item.Count() > 0) {
                if (item.Caption() == ">>") {
                    folderAt.push_back(folder);
                } else {
                    folderAt.push_back(static_cast<std::uint32_t>(FFolders.size()));
                    addFolder(&item, folder);
                }
                return;
            }
            if (item.Address().empty()) return;
            TEntry e;
            e.item = &item;
            e.key = AppendKey(FKeys, item.Caption());
            e.captionLength = static_cast<std::uint32_t>(FKeys.size() - e.key);
            e.wordStarts = WordStarts(std::string_view(FKeys).substr(e.key));
            FKeys += '\0';
            platform::AppendFoldedForSearch(FKeys, item.Address());
            if (const std::string_view tagged = TagsOf(item); !tagged.empty()) {
                FKeys += '\0';
                platform::AppendFoldedForSearch(FKeys, tagged);
            }
            e.restLength = static_cast<std::uint32_t>(FKeys.size() - e.key - e.captionLength - 1);
            FKeys += '\0';
            e.folder = folder;
            FEntries.push_back(e);
        });
    }
    if (!FEntries.empty()) FKeys.append(kKeyPad, '\0');
    FKeys.shrink_to_fit();
    FFolderKeys.shrink_to_fit();
    FFolders.shrink_to_fit();
    FEntries.shrink_to_fit();
    // An estimate is all the search needs: every 16th byte.
    for (std::size_t i = 0; i < FKeys.size(); i += 16) ++FByteCounts[static_cast<unsigned char>(FKeys[i])];
    Rescore(scores);
}

std::string_view TFindIndex::TagsOf(const TBookmarkNode& item) const {
    return FTags && item.Origin != 0 ? FTags->Of(item.Origin, item.Address()) : std::string_view();
}

void TFindIndex::Rescore(const TLinkScores* scores) {
    FRanks.clear();
    if (!scores || scores->Empty()) return;
    FRanks.assign(FEntries.size(), 0);
    for (std::size_t n = 0; n < FEntries.size(); ++n)
        if (const TBookmarkNode& item = *FEntries[n].item; item.Origin != 0)
            FRanks[n] = RankOf(scores->Of(item.Origin, item.Address()));
}

void TFindIndex::UsePicks(const TPicks* picks, std::int64_t now) {
    FPickRecords.clear();
    FPicked.clear();
    if (!picks || picks->Records().empty() || FEntries.empty()) return;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byAddress;
    for (const TPicks::TRecord& r : picks->Records()) {
        byAddress[linkscore::AddressHash(r.address)].push_back(static_cast<std::uint32_t>(FPickRecords.size()));
        FPickRecords.push_back({r.query, TPicks::WeightAt(r, now)});
    }
    for (std::uint32_t n = 0; n < FEntries.size(); ++n) {
        const std::string_view address = FEntries[n].item->Address();
        const auto it = byAddress.find(linkscore::AddressHash(address));
        if (it == byAddress.end()) continue;
        for (const std::uint32_t record : it->second)
            if (picks->Records()[record].address == address) FPicked.push_back({n, record});
    }
}

// Marks each entry where 'word' occurs: every entry, or only those of 'only' when it is given
// (a few left in the running after a rarer word). The keys are scanned as one text, and an
// entry found is passed over at once: its caption comes first, so the first hit tells where it
// stands. A word never holds a NUL, so no hit spans two keys.
void TFindIndex::MarkWord(std::string_view word, const std::vector<std::uint32_t>* only,
                          std::vector<std::uint8_t>& marks) const {
    marks.assign(FEntries.size(), 0);
    // The scan stops at the word's rarest byte in the keys, not at its first: most words start
    // with a letter that is everywhere ("e" of "example." among the "e"s of every caption).
    std::size_t anchor = 0;
    for (std::size_t k = 1; k < word.size(); ++k)
        if (FByteCounts[static_cast<unsigned char>(word[k])] < FByteCounts[static_cast<unsigned char>(word[anchor])])
            anchor = k;
    const char* const keys = FKeys.data();
    // A short word is compared as one load under a mask, without a branch a byte: most
    // candidates part from the word after a few bytes, each time at another one.
    const bool shortWord = word.size() <= kKeyPad;
    std::uint64_t wordBytes = 0, wordMask = 0;
    if (shortWord) {
        unsigned char mask[kKeyPad] = {};
        std::memset(mask, 0xFF, word.size());
        std::memcpy(&wordBytes, word.data(), word.size());
        std::memcpy(&wordMask, mask, sizeof mask);
    }
    // Where the word first stands in FKeys[from, to), or npos.
    const auto find = [&](std::size_t from, std::size_t to) -> std::size_t {
        if (from > to || to - from < word.size()) return std::string_view::npos;
        const char* const last = keys + to - word.size();  // the last start that fits
        for (const char* p = keys + from; p <= last;) {
            const void* hit = std::memchr(p + anchor, word[anchor], static_cast<std::size_t>(last - p) + 1);
            if (!hit) break;
            p = static_cast<const char*>(hit) - anchor;
            if (shortWord) {
                std::uint64_t here;
                std::memcpy(&here, p, sizeof here);  // within the keys' padding at worst
                if (((here ^ wordBytes) & wordMask) == 0) return static_cast<std::size_t>(p - keys);
            } else {
                std::size_t k = 0;  // words are short: a call to compare them costs more than this
                while (k < word.size() && p[k] == word[k]) ++k;
                if (k == word.size()) return static_cast<std::size_t>(p - keys);
            }
            ++p;
        }
        return std::string_view::npos;
    };
    const auto end = [](const TEntry& e) { return e.key + e.captionLength + 1 + e.restLength; };
    // A hit in the caption is first; one in a word may be followed by one that starts a word.
    // The caption's word starts tell at once whether a word of letters or digits can start one,
    // and for a lone letter whether it does.
    const std::uint32_t startBit = InWord(word[0]) ? WordStartBit(word[0]) : 0;
    const bool bitTells = word.size() == 1 && word[0] >= 'a' && word[0] <= 'z';
    const auto mark = [&](const TEntry& e, std::size_t at) -> std::uint8_t {
        if (at >= e.key + e.captionLength) return kElsewhere;
        if (at == e.key) return kAtStart;
        if (!InWord(keys[at - 1])) return kAtWordStart;
        if (startBit && !(e.wordStarts & startBit)) return kInsideWord;
        if (bitTells) return kAtWordStart;
        return StartsAWord(keys + e.key, at - e.key + 1, e.captionLength, word) ? kAtWordStart : kInsideWord;
    };
    if (only) {
        for (const std::uint32_t r : *only) {
            const std::uint32_t n = r & kEntryBits;
            const std::size_t at = find(FEntries[n].key, end(FEntries[n]));
            if (at != std::string_view::npos) marks[n] = mark(FEntries[n], at);
        }
    } else {
        std::size_t n = 0;
        for (std::size_t at = find(0, FKeys.size() - kKeyPad); at != std::string_view::npos;) {
            while (end(FEntries[n]) < at) ++n;
            const TEntry& e = FEntries[n];
            marks[n] = mark(e, at);
            at = find(end(e) + 1, FKeys.size() - kKeyPad);
        }
    }
    // The path: one pass over the folders, parents first, so a deep path costs no more than a
    // flat one.
    std::vector<std::uint8_t> inPath(FFolders.size());
    bool anyPath = false;
    for (std::size_t f = 0; f < FFolders.size(); ++f) {
        const TFolder& folder = FFolders[f];
        inPath[f] = (folder.parent != kNone && inPath[folder.parent]) ||
                    std::string_view(FFolderKeys.data() + folder.key, folder.keyLength).find(word) !=
                        std::string_view::npos;
        anyPath = anyPath || inPath[f];
    }
    for (std::size_t i = 0; anyPath && i < marks.size(); ++i)
        if (!marks[i] && inPath[FEntries[i].folder]) marks[i] = kElsewhere;
}

void TFindIndex::Find(std::string_view query, std::vector<std::uint32_t>& entries) const {
    entries.clear();
    const std::string whole = NormalizedQuery(query);
    std::vector<std::string_view> words = searchtext::QueryWords(whole);
    if (words.empty() || FEntries.empty()) return;  // no keys, nor their padding

    // The rarest words first (by their rarest byte), so that the running gets short early and
    // the later words need only look at what is left.
    const auto rarity = [&](std::string_view word) {
        std::uint32_t least = 0xFFFFFFFFu;
        for (const char c : word) least = std::min(least, FByteCounts[static_cast<unsigned char>(c)]);
        return least;
    };
    std::stable_sort(words.begin(), words.end(),
                     [&](std::string_view a, std::string_view b) { return rarity(a) < rarity(b); });

    // The entries still in the running, each with the class its words so far allow: the worst
    // of theirs. Where the whole query is more than its one word (several words, or one word
    // again), a word at the start of the caption is still only a word start, until the caption
    // is seen to begin with the whole query.
    std::vector<std::uint32_t> running;
    std::vector<std::uint8_t> marks;
    const bool oneWord = whole == words[0];
    const std::uint32_t best = oneWord ? 0 : 1;
    const auto withClass = [](std::uint32_t r, std::uint32_t cls) { return (r & kEntryBits) | std::max(r >> 30, cls) << 30; };
    for (std::size_t w = 0; w < words.size(); ++w) {
        const bool few = w > 0 && running.size() < FEntries.size() / 8;
        MarkWord(words[w], few ? &running : nullptr, marks);
        if (w == 0) {
            running.reserve(FEntries.size());
            for (std::uint32_t n = 0; n < marks.size(); ++n)
                if (marks[n]) running.push_back(withClass(n, std::max<std::uint32_t>(marks[n] - 1, best)));
            continue;
        }
        std::size_t kept = 0;
        for (const std::uint32_t r : running)
            if (const std::uint8_t m = marks[r & kEntryBits]) running[kept++] = withClass(r, m - 1u);
        running.resize(kept);
        if (running.empty()) return;
    }
    if (!oneWord)
        for (std::uint32_t& r : running) {
            const TEntry& e = FEntries[r & kEntryBits];
            if (r >> 30 == 1 && e.captionLength >= whole.size() &&
                std::memcmp(FKeys.data() + e.key, whole.data(), whole.size()) == 0)
                r &= kEntryBits;
        }
    Order(whole, running, entries);
}

std::vector<std::pair<std::uint32_t, double>> TFindIndex::PickWeights(std::string_view begun) const {
    std::vector<std::pair<std::uint32_t, double>> picked;
    for (const TPicked& p : FPicked) {
        const std::string& query = FPickRecords[p.record].query;
        if (!query.starts_with(begun)) continue;
        if (!picked.empty() && picked.back().first == p.entry) picked.back().second += FPickRecords[p.record].weight;
        else picked.push_back({p.entry, FPickRecords[p.record].weight});
    }
    return picked;
}

void TFindIndex::Order(const std::string& whole, const std::vector<std::uint32_t>& running,
                       std::vector<std::uint32_t>& entries) const {
    const std::vector<std::pair<std::uint32_t, double>> picked = PickWeights(whole);
    // The picked matches are found in the running (in entry order) and placed first; the rest
    // pass over their places in 'taken' (in running order).
    using TFirst = std::tuple<std::uint32_t, double, std::uint16_t, std::uint32_t>;  // class, weight, rank, entry
    std::vector<TFirst> first;
    std::vector<std::size_t> taken;
    for (const auto& [n, weight] : picked) {
        const auto at = std::lower_bound(running.begin(), running.end(), n,
                                         [](std::uint32_t r, std::uint32_t entry) { return (r & kEntryBits) < entry; });
        if (at == running.end() || (*at & kEntryBits) != n) continue;
        first.emplace_back(*at >> 30, weight, Rank(n), n);
        taken.push_back(static_cast<std::size_t>(at - running.begin()));
    }
    std::sort(first.begin(), first.end(), [](const TFirst& a, const TFirst& b) {
        if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
        if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) > std::get<1>(b);
        if (std::get<2>(a) != std::get<2>(b)) return std::get<2>(a) > std::get<2>(b);
        return std::get<3>(a) < std::get<3>(b);
    });
    // Calls 'use' with each match of the running not taken first.
    const auto forEachRest = [&](auto&& use) {
        std::size_t next = 0;
        for (std::size_t i = 0; i < running.size(); ++i) {
            if (next < taken.size() && taken[next] == i) ++next;
            else use(running[i]);
        }
    };
    // Then class by class: in each, its picked matches, then the rest by score, the highest
    // first, in menu order among equals (running is in menu order).
    std::array<std::size_t, 4> firstCount{};
    for (const TFirst& f : first) ++firstCount[std::get<0>(f)];
    std::array<std::size_t, 4> firstAt{};
    entries.resize(running.size());
    // One counting sort by class, and by rank within it where the links have ranks: stable, in
    // two passes however many the matches.
    const unsigned rankBits = FRanks.empty() ? 0 : kRankBits;
    const auto key = [&](std::uint32_t r) {
        return rankBits == 0 ? r >> 30 : (r >> 30) << kRankBits | (kMaxRank - FRanks[r & kEntryBits]);
    };
    std::vector<std::uint32_t> count(4u << rankBits);
    forEachRest([&](std::uint32_t r) { ++count[key(r)]; });
    std::uint32_t at = 0;
    for (std::size_t c = 0; c < 4; ++c) {
        firstAt[c] = at;
        at += static_cast<std::uint32_t>(firstCount[c]);
        for (std::size_t b = c << rankBits; b < (c + 1) << rankBits; ++b) at += std::exchange(count[b], at);
    }
    forEachRest([&](std::uint32_t r) { entries[count[key(r)]++] = r & kEntryBits; });
    for (const TFirst& f : first) entries[firstAt[std::get<0>(f)]++] = std::get<3>(f);
}

void TFindIndex::MostUsed(std::vector<std::uint32_t>& entries, std::size_t count) const {
    entries.clear();
    std::vector<std::string_view> addresses;  // of the entries listed
    const auto add = [&](std::uint32_t n) {
        const std::string_view address = FEntries[n].item->Address();
        if (std::find(addresses.begin(), addresses.end(), address) != addresses.end()) return;
        addresses.push_back(address);
        entries.push_back(n);
    };
    // The picked entries with all their weights, the most picked first.
    const std::vector<std::pair<std::uint32_t, double>> picked = PickWeights({});
    std::vector<std::pair<std::uint32_t, double>> byWeight = picked;
    std::sort(byWeight.begin(), byWeight.end(), [&](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        if (Rank(a.first) != Rank(b.first)) return Rank(a.first) > Rank(b.first);
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < byWeight.size() && entries.size() < count; ++i) add(byWeight[i].first);
    if (entries.size() >= count || FRanks.empty()) return;
    // Then the highest scores: only as many sorted as may be needed, more when addresses repeat.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> scored;
    std::size_t p = 0;
    for (std::uint32_t n = 0; n < FRanks.size(); ++n) {
        while (p < picked.size() && picked[p].first < n) ++p;
        if (FRanks[n] > 0 && !(p < picked.size() && picked[p].first == n)) scored.push_back({FRanks[n], n});
    }
    const auto better = [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; };
    std::size_t next = 0;
    for (std::size_t sorted = 0; entries.size() < count && next < scored.size();) {
        if (next == sorted) {
            const std::size_t more = std::min(scored.size(), std::max<std::size_t>(2 * sorted, 4 * count));
            std::partial_sort(scored.begin() + static_cast<std::ptrdiff_t>(sorted),
                              scored.begin() + static_cast<std::ptrdiff_t>(more), scored.end(), better);
            sorted = more;
        }
        add(scored[next++].second);
    }
}

TFindIndex::TRow TFindIndex::AddressRow(std::string_view address) {
    TRow row;
    row.host = CutForRow(std::string(HostOf(address)));
    return row;
}

TFindIndex::TRow TFindIndex::Row(std::uint32_t entry) const {
    const TEntry& e = FEntries[entry];
    TRow row;
    row.caption = ShownHead(e.item->Caption());
    row.image = e.item->Picture;
    row.host = CutForRow(std::string(HostOf(e.item->Address())));
    row.tags = CutForRow(std::string(TagsOf(*e.item)));

    // The last names of the path, nearest first; a root not in the path has no name.
    std::vector<const TBookmarkNode*> names;
    for (std::uint32_t f = e.folder; f != kNone && FFolders[f].item && names.size() < kPathNames;
         f = FFolders[f].parent)
        names.push_back(FFolders[f].item);
    if (FFolders[e.folder].depth > kPathNames) {
        names.resize(kPathNames - 1);
        row.path = std::string(kPathCut) + kPathSeparator;
    }
    for (std::size_t i = names.size(); i-- > 0;) {
        row.path += ShownHead(names[i]->Caption());
        if (i > 0) row.path += kPathSeparator;
    }
    row.path = CutForRow(std::move(row.path));
    return row;
}

std::size_t TFindIndex::Bytes() const {
    std::size_t picks = FPicked.capacity() * sizeof(TPicked) + FPickRecords.capacity() * sizeof(TPickRecord);
    for (const TPickRecord& r : FPickRecords) picks += r.query.capacity();
    return sizeof(*this) + FKeys.capacity() + FFolderKeys.capacity() + FFolders.capacity() * sizeof(TFolder) +
           FEntries.capacity() * sizeof(TEntry) + FRanks.capacity() * sizeof(std::uint16_t) + picks;
}
