// The search over every link the menu shows: one entry per link, its key folded once.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bookmarks/BookmarkTree.h"

class TLinkScores;
class TLinkTags;
class TPicks;

class TFindIndex {
public:
    struct TRoot {
        const TBookmarkNode* item;   // the bookmarks, or the catalogue of popular sites
        bool inPath;             // whether the root's own caption begins the folder path
    };
    // Every node below the roots with an address and no children is a link (">>" overflow
    // folders, separators and folders are not, and ">>" does not appear in a path). Depth first, menu order. No recursion: a million levels must not
    // overflow the stack. At most 2^30 links. The index reads the items' texts again in Row and
    // hands the items out in Item, so it must be built again (or cleared) before the tree
    // changes or goes. Each link takes its score from 'scores' and its tags from 'tags' by its
    // Origin and address; the index reads 'tags' again in Row, so it must be built again before they
    // change or go too.
    void Build(const std::vector<TRoot>& roots, const TLinkScores* scores = nullptr, const TLinkTags* tags = nullptr);
    // The links' scores again, from 'scores', over the same tree: for scores that come after it.
    void Rescore(const TLinkScores* scores);
    // The user's picks, their weights as they stand at 'now' (seconds since 1970): each ranks
    // the links of its address. Kept until the next Build or UsePicks; nullptr: none.
    void UsePicks(const TPicks* picks, std::int64_t now);
    void Clear();
    std::size_t Size() const { return FEntries.size(); }
    // The entries matching 'query' (UTF-8), best class first; an empty or blank query gives
    // none. The query is cut at blanks into words; an entry matches when every folded word
    // occurs in its folded caption, folder path, address or tags. Classes: (a) the caption starts
    // with the whole query (NormalizedQuery), (b) every word starts a word of the caption, (c)
    // every word occurs in the caption, (d) the rest. A word of the caption starts after
    // anything but an ASCII letter or digit or a byte of a non-ASCII character. Within a class:
    // first the links picked for a query that begins with this one, the most picked first;
    // then by score, the highest first; then menu order.
    void Find(std::string_view query, std::vector<std::uint32_t>& entries) const;
    // For the empty query: up to 'count' links the user uses most, each address once: the
    // picked ones first (the most picked first, whatever their query), then those of the
    // highest scores. Links neither picked nor scored are not listed.
    void MostUsed(std::vector<std::uint32_t>& entries, std::size_t count = 20) const;
    // The entry's score as the index orders by it: 0 for none, higher for more.
    std::uint16_t Rank(std::uint32_t entry) const { return FRanks.empty() ? 0 : FRanks[entry]; }
    struct TRow {
        std::string caption;     // as the menu shows it: "&" marks removed, "&&" shown as "&"
        std::string path;        // "Google Chrome › Work › Bookmarks bar › News"; more than
                                 // four names: "… › " then the last three
        std::string host;        // of the link's address; empty when it names none
        int image = -1;          // the link's picture
        std::string tags;        // "news, daily"; empty when it has none
    };
    // Each text at most 260 characters, cut at a character boundary.
    TRow Row(std::uint32_t entry) const;
    // A row's host for an address that is no entry's.
    static TRow AddressRow(std::string_view address);
    const TBookmarkNode* Item(std::uint32_t entry) const { return FEntries[entry].item; }  // for opening it
    // The bytes the index holds (its arrays and texts), for measuring it against the tree.
    std::size_t Bytes() const;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct TFolder {
        const TBookmarkNode* item;    // null: a root that is not in the path
        std::uint32_t parent;     // kNone for a root; always below the folder's own index
        std::uint32_t key, keyLength;  // its folded name in FFolderKeys
        std::uint32_t depth;      // names in its path, its own included
    };
    struct TEntry {
        const TBookmarkNode* item;
        // In FKeys: the folded caption, a NUL, the rest (the folded address, and where the link
        // has tags, a NUL and its folded tags), a NUL.
        std::uint32_t key;
        std::uint32_t captionLength, restLength;
        std::uint32_t folder;
        std::uint32_t wordStarts;  // the bytes that begin the caption's words, one bit for a few
    };
    std::string_view TagsOf(const TBookmarkNode& item) const;  // empty without tags
    void MarkWord(std::string_view word, const std::vector<std::uint32_t>* only,
                  std::vector<std::uint8_t>& marks) const;
    // The entries picked for a query that begins with 'begun' (every pick for an empty one),
    // each once with its picks' weights summed, in entry order.
    std::vector<std::pair<std::uint32_t, double>> PickWeights(std::string_view begun) const;
    // Orders the matches of 'running' (entry | class << 30, in entry order) into 'entries'.
    void Order(const std::string& whole, const std::vector<std::uint32_t>& running, std::vector<std::uint32_t>& entries) const;
    struct TPickRecord {
        std::string query;
        double weight;
    };
    struct TPicked {
        std::uint32_t entry, record;
    };

    std::string FKeys;               // the entries' keys, one after another in menu order
    std::string FFolderKeys;
    std::vector<TFolder> FFolders;   // parents before their children
    std::vector<TEntry> FEntries;    // menu order
    std::array<std::uint32_t, 256> FByteCounts{};  // how often each byte stands in FKeys
    // Each entry's score, scaled so that 13 bits tell apart scores 0.3 % apart; empty when
    // no entry has one.
    std::vector<std::uint16_t> FRanks;
    std::vector<TPickRecord> FPickRecords;
    std::vector<TPicked> FPicked;  // by entry
    const TLinkTags* FTags = nullptr;
};
