// The search over every link the menu shows: one entry per link, its key folded once.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Menus.h"

class TFindIndex {
public:
    struct TRoot {
        const TMenuItem* item;   // "Existing &Bookmarks" or "&Popular Web Sites"
        bool inPath;             // whether the root's own caption begins the folder path
    };
    // Every item below the roots with a non-empty Hint and no children is a link (">>" overflow
    // items, separators and folders are not, and ">>" does not appear in a path; a folder may
    // carry a Hint of its own). Depth first, menu order. No recursion: a million levels must not
    // overflow the stack. At most 2^30 links. The index reads the items' texts again in Row and
    // hands the items out in Item, so it must be built again (or cleared) before the tree
    // changes or goes.
    void Build(const std::vector<TRoot>& roots);
    void Clear();
    std::size_t Size() const { return FEntries.size(); }
    // The entries matching 'query' (UTF-8), best class first, menu order within a class; an
    // empty or blank query gives none. The query is cut at blanks into words; an entry matches
    // when every folded word occurs in its folded caption, folder path or address. Classes:
    // (a) the caption starts with the whole query (its words joined by one blank), (b) every
    // word starts a word of the caption, (c) every word occurs in the caption, (d) the rest.
    // A word of the caption starts after anything but an ASCII letter or digit or a byte of a
    // non-ASCII character.
    void Find(std::string_view query, std::vector<std::uint32_t>& entries) const;
    struct TRow {
        std::string caption;     // as the menu shows it: "&" marks removed, "&&" shown as "&"
        std::string path;        // "Google Chrome › Work › Bookmarks bar › News"; more than
                                 // four names: "… › " then the last three
        std::string host;        // of the link's address; empty when it names none
        int image = -1;          // the link's picture
    };
    // Each text at most 260 characters, cut at a character boundary.
    TRow Row(std::uint32_t entry) const;
    TMenuItem* Item(std::uint32_t entry) const { return FEntries[entry].item; }  // for opening it
    // The bytes the index holds (its arrays and texts), for measuring it against the tree.
    std::size_t Bytes() const;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct TFolder {
        const TMenuItem* item;    // null: a root that is not in the path
        std::uint32_t parent;     // kNone for a root; always below the folder's own index
        std::uint32_t key, keyLength;  // its folded name in FFolderKeys
        std::uint32_t depth;      // names in its path, its own included
    };
    struct TEntry {
        TMenuItem* item;
        std::uint32_t key;        // in FKeys: the folded caption, a NUL, the folded address, a NUL
        std::uint32_t captionLength, addressLength;
        std::uint32_t folder;
    };
    void MarkWord(std::string_view word, const std::vector<std::uint32_t>* only,
                  std::vector<std::uint8_t>& marks) const;

    std::string FKeys;               // the entries' keys, one after another in menu order
    std::string FFolderKeys;
    std::vector<TFolder> FFolders;   // parents before their children
    std::vector<TEntry> FEntries;    // menu order
    std::array<std::uint32_t, 256> FByteCounts{};  // how often each byte stands in FKeys
};
