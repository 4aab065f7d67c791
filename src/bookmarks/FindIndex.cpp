// The search index: folded keys in one block of text, folder paths shared by their links.
#include "bookmarks/FindIndex.h"

#include <algorithm>
#include <array>

#include "framework/Characters.h"
#include "platform/unicode.h"

namespace {
constexpr std::size_t kRowCharacters = 260;
constexpr std::size_t kPathNames = 4;      // a longer path shows "… › " and the last three
const char kPathSeparator[] = " \xE2\x80\xBA ";  // " › "
const char kPathCut[] = "\xE2\x80\xA6";          // "…"

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// A byte of a word: an ASCII letter or digit, or any byte of a non-ASCII character.
bool InWord(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// The caption as the menu shows it: a single "&" marks the access key, "&&" shows one "&".
std::string ShownCaption(std::string_view caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') shown += '&', ++i;
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

std::string Cut(std::string text) {
    text.resize(characters::HeadBytes(text, kRowCharacters));
    return text;
}

// The start of a caption as shown, cut for a row; a huge caption is not copied whole.
std::string ShownHead(std::string_view caption) {
    return Cut(ShownCaption(caption.substr(0, kRowCharacters * 8)));  // 4 bytes a character, "&&"
}

bool StartsAWord(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1))
        if (at == 0 || !InWord(text[at - 1])) return true;
    return false;
}

// The host of "scheme://user@host:port/path"; empty for an address without "//".
std::string_view HostOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#\\"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);  // IPv6
    return rest.substr(0, rest.find(':'));
}
}  // namespace

std::uint32_t TFindIndex::AddKey(std::string_view text) {
    const auto at = static_cast<std::uint32_t>(FKeys.size());
    FKeys += platform::FoldForSearch(text);
    return at;
}

std::string_view TFindIndex::Address(const TEntry& e) const {
    if (e.addressLength == kNone) return e.item->Hint;
    return {FKeys.data() + e.key + e.captionLength, e.addressLength};
}

void TFindIndex::Clear() {
    FKeys.clear();
    FKeys.shrink_to_fit();
    FFolders.clear();
    FFolders.shrink_to_fit();
    FEntries.clear();
    FEntries.shrink_to_fit();
}

void TFindIndex::Build(const std::vector<TRoot>& roots) {
    Clear();
    std::vector<std::uint32_t> folderAt;  // the folder that holds the items of each depth
    for (const TRoot& root : roots) {
        if (!root.item) continue;
        const auto rootFolder = static_cast<std::uint32_t>(FFolders.size());
        if (root.inPath) {
            const std::uint32_t key = AddKey(ShownCaption(root.item->Caption));
            FFolders.push_back({root.item, kNone, key, static_cast<std::uint32_t>(FKeys.size() - key), 1});
        } else {
            FFolders.push_back({nullptr, kNone, 0, 0, 0});
        }
        folderAt.assign(1, rootFolder);
        ForEachMenuItem(*root.item, [&](const TMenuItem& item, int depth) {
            folderAt.resize(static_cast<std::size_t>(depth) + 1);
            const std::uint32_t folder = folderAt.back();
            if (item.Count() > 0) {
                if (item.Caption == ">>") {
                    folderAt.push_back(folder);
                    return;
                }
                const std::uint32_t key = AddKey(ShownCaption(item.Caption));
                folderAt.push_back(static_cast<std::uint32_t>(FFolders.size()));
                FFolders.push_back({&item, folder, key, static_cast<std::uint32_t>(FKeys.size() - key),
                                    FFolders[folder].depth + 1});
                return;
            }
            if (item.Hint.empty()) return;
            TEntry e;
            // The tree holds its items as non-const; the walk only lends them read-only.
            e.item = const_cast<TMenuItem*>(&item);
            e.key = AddKey(ShownCaption(item.Caption));
            e.captionLength = static_cast<std::uint32_t>(FKeys.size() - e.key);
            e.addressLength = static_cast<std::uint32_t>(FKeys.size());
            FKeys += platform::FoldForSearch(item.Hint);
            e.addressLength = static_cast<std::uint32_t>(FKeys.size()) - e.addressLength;
            if (std::string_view(FKeys).substr(e.key + e.captionLength) == item.Hint) {
                FKeys.resize(e.key + e.captionLength);  // most addresses are folded already
                e.addressLength = kNone;
            }
            e.folder = folder;
            FEntries.push_back(e);
        });
    }
    FKeys.shrink_to_fit();
    FFolders.shrink_to_fit();
    FEntries.shrink_to_fit();
}

void TFindIndex::Find(std::string_view query, std::vector<std::uint32_t>& entries) const {
    entries.clear();
    const std::string folded = platform::FoldForSearch(query);
    std::vector<std::string_view> words;
    std::string whole;
    for (std::size_t i = 0; i < folded.size();) {
        while (i < folded.size() && IsBlank(folded[i])) ++i;
        std::size_t j = i;
        while (j < folded.size() && !IsBlank(folded[j])) ++j;
        if (j > i) {
            words.push_back(std::string_view(folded).substr(i, j - i));
            if (!whole.empty()) whole += ' ';
            whole.append(folded, i, j - i);
        }
        i = j;
    }
    if (words.empty() || FEntries.empty()) return;

    // One word at a time over the entries still in the running; the top bit of each marks an
    // entry with a word outside its caption. A word's folders are found in one pass, parents
    // first, so a deep path costs no more than a flat one, and only when some entry needs them.
    constexpr std::uint32_t kOutsideCaption = 0x80000000u;
    std::vector<std::uint32_t> running(FEntries.size());
    for (std::uint32_t n = 0; n < running.size(); ++n) running[n] = n;
    std::vector<bool> inPath;
    for (std::size_t w = 0; w < words.size() && !running.empty(); ++w) {
        const std::string_view word = words[w];
        if (std::find(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(w), word) !=
            words.begin() + static_cast<std::ptrdiff_t>(w))
            continue;  // the same word again asks nothing new
        bool pathsKnown = false;
        std::size_t kept = 0;
        for (const std::uint32_t r : running) {
            const TEntry& e = FEntries[r & ~kOutsideCaption];
            if (Caption(e).find(word) != std::string_view::npos) {
                running[kept++] = r;
                continue;
            }
            if (!pathsKnown) {
                inPath.assign(FFolders.size(), false);
                for (std::size_t f = 0; f < FFolders.size(); ++f) {
                    const TFolder& folder = FFolders[f];
                    inPath[f] = (folder.parent != kNone && inPath[folder.parent]) ||
                                std::string_view(FKeys.data() + folder.key, folder.keyLength).find(word) !=
                                    std::string_view::npos;
                }
                pathsKnown = true;
            }
            if (inPath[e.folder] || Address(e).find(word) != std::string_view::npos)
                running[kept++] = r | kOutsideCaption;
        }
        running.resize(kept);
    }

    // Each match goes to its class's list; the lists are joined best first.
    std::array<std::vector<std::uint32_t>, 4> classes;
    for (const std::uint32_t r : running) {
        const std::uint32_t n = r & ~kOutsideCaption;
        const std::string_view caption = Caption(FEntries[n]);
        std::size_t cls = 3;
        if (!(r & kOutsideCaption)) {
            if (caption.substr(0, whole.size()) == whole) {
                cls = 0;
            } else {
                cls = 1;
                for (const std::string_view word : words)
                    if (!StartsAWord(caption, word)) cls = 2;
            }
        }
        classes[cls].push_back(n);
    }
    for (const auto& list : classes) entries.insert(entries.end(), list.begin(), list.end());
}

TFindIndex::TRow TFindIndex::Row(std::uint32_t entry) const {
    const TEntry& e = FEntries[entry];
    TRow row;
    row.caption = ShownHead(e.item->Caption);
    row.image = e.item->ImageIndex;
    row.host = Cut(std::string(HostOf(e.item->Hint)));

    // The last names of the path, nearest last; the root not in the path has no name.
    std::vector<const TMenuItem*> names;
    const std::uint32_t depth = FFolders[e.folder].depth;
    for (std::uint32_t f = e.folder; f != kNone && FFolders[f].item && names.size() < kPathNames;
         f = FFolders[f].parent)
        names.push_back(FFolders[f].item);
    if (depth > kPathNames) {
        names.resize(kPathNames - 1);
        row.path = std::string(kPathCut) + kPathSeparator;
    }
    for (std::size_t i = names.size(); i-- > 0;) {
        row.path += ShownHead(names[i]->Caption);
        if (i > 0) row.path += kPathSeparator;
    }
    row.path = Cut(std::move(row.path));
    return row;
}

std::size_t TFindIndex::Bytes() const {
    return sizeof(*this) + FKeys.capacity() + FFolders.capacity() * sizeof(TFolder) +
           FEntries.capacity() * sizeof(TEntry);
}
