// Netscape Navigator and Communicator locator: finds the bookmark files through the
// registry and Netscape's profile registry file "nsreg.dat", and reads each one with
// ParseNetscapeLevel under a menu item of its own.
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bookmarks/SourceReader.h"
#include "bookmarks/ReaderText.h"
#include "bookmarks/TextDecoding.h"
#include "platform/ascii.h"
#include "platform/platform.h"

namespace {
const char kCommunicatorCaption[] = "Communicator Users Bookmarks";

// No file system names a path this long (Windows stops at 32,767 characters, POSIX systems
// far earlier), so a longer "nsreg.dat" value cannot hold a "bookmark.htm": it is skipped
// without being copied, which keeps a hostile file of one long run linear.
constexpr size_t kLongestPath = 32767;

std::string BookmarkPath(const std::string& dir) {
    return dir + platform::kPathDelim + "bookmark.htm";
}

// The known profiles list: unsorted, compared without regard to case (ASCII).
// A count per lower-cased entry answers "is it there" in constant time.
class TKnownProfiles {
public:
    void Assign(std::vector<std::string> names) {
        FItems = std::move(names);
        for (const std::string& n : FItems) ++FIndex[ascii::Lowered(n)];
    }
    bool Empty() const { return FItems.empty(); }
    size_t Size() const { return FItems.size(); }
    const std::string& operator[](size_t i) const { return FItems[i]; }
    bool ContainsLower(const std::string& lower) const { return FIndex.count(lower) != 0; }
    void Replace(size_t i, std::string lower) {
        auto it = FIndex.find(ascii::Lowered(FItems[i]));
        if (--it->second == 0) FIndex.erase(it);
        ++FIndex[lower];
        FItems[i] = std::move(lower);
    }
    void AppendLower(std::string lower) {
        ++FIndex[lower];
        FItems.push_back(std::move(lower));
    }

private:
    std::vector<std::string> FItems;
    std::unordered_map<std::string, size_t> FIndex;
};

// The caption of a user item found in "nsreg.dat": the value's last "\"-element, its first
// character upper-cased, every later "_" made a blank with the character after it
// upper-cased. A value ending in "\" (an empty last element) takes the last element that is
// not empty.
std::string ProfileCaption(std::string_view value) {
    size_t end = value.size();
    while (end > 0 && value[end - 1] == '\\') --end;
    const size_t cut = value.substr(0, end).rfind('\\');
    std::string caption(value.substr(cut == std::string_view::npos ? 0 : cut + 1,
                                     end - (cut == std::string_view::npos ? 0 : cut + 1)));
    if (caption.empty()) return caption;
    caption[0] = ascii::Upper(caption[0]);
    for (size_t i = 1; i < caption.size(); ++i) {
        if (caption[i] != '_') continue;
        caption[i] = ' ';
        if (i + 1 < caption.size()) caption[i + 1] = ascii::Upper(caption[i + 1]);
    }
    return caption;
}
}  // namespace

std::size_t SearchBuffer(const char* data, std::size_t start, const std::string& pattern,
                         std::size_t& matchEnd, std::size_t end, bool pastNul) {
    matchEnd = kNotFound;
    if (pattern.empty() || data == nullptr) return kNotFound;
    const unsigned char* const d = reinterpret_cast<const unsigned char*>(data);
    const char first = pattern[0];
    // Only the data is lower-cased: an upper-case letter in the pattern never matches, and a
    // NUL data byte matches nothing.
    if (first == '\0' || (first >= 'A' && first <= 'Z')) return kNotFound;

    // The rest of the pattern from the candidate at 'pos' on; a NUL or End cuts it.
    auto matchesAt = [&](std::size_t pos) {
        for (std::size_t k = 1; k < pattern.size(); ++k) {
            const std::size_t q = pos + k;
            if ((end != kNotFound && q >= end) || d[q] == 0) return false;
            if (ascii::Lower(static_cast<char>(d[q])) != pattern[k]) return false;
        }
        matchEnd = pos + pattern.size() - 1;
        return true;
    };

    if (end == kNotFound) {
        // No bound: the caller promises a NUL-terminated text (and PastNul false), so nothing
        // past a NUL may be read, not even by a block search.
        for (std::size_t pos = start; d[pos] != 0; ++pos)
            if (static_cast<unsigned char>(ascii::Lower(static_cast<char>(d[pos]))) ==
                    static_cast<unsigned char>(first) &&
                matchesAt(pos))
                return pos;
        return kNotFound;
    }

    // A lower-case letter is found in either case. The candidates are looked for in windows
    // that start small after each candidate and double while none turns up, so a call costs
    // about the distance to its match: a search to the end for a case (or a NUL) that never
    // comes would make the repeated calls of the "nsreg.dat" pass quadratic.
    const bool letter = first >= 'a' && first <= 'z';
    const unsigned char lower = static_cast<unsigned char>(first);
    const unsigned char upper = letter ? static_cast<unsigned char>(first - 32) : lower;
    constexpr std::size_t kFirstWindow = 64, kLargestWindow = std::size_t(1) << 20;
    std::size_t window = kFirstWindow;
    std::size_t pos = start;
    while (pos < end) {
        std::size_t stop = end - pos > window ? pos + window : end;
        bool nulEnds = false;
        if (!pastNul) {
            const void* nul = std::memchr(d + pos, 0, stop - pos);
            if (nul) {
                stop = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - d);
                nulEnds = true;
            }
        }
        const auto* cand = static_cast<const unsigned char*>(std::memchr(d + pos, lower, stop - pos));
        if (letter) {
            const std::size_t before = cand ? static_cast<std::size_t>(cand - (d + pos)) : stop - pos;
            if (const auto* up = static_cast<const unsigned char*>(std::memchr(d + pos, upper, before))) cand = up;
        }
        if (cand == nullptr) {
            if (nulEnds) return kNotFound;
            pos = stop;
            if (window < kLargestWindow) window *= 2;
            continue;
        }
        pos = static_cast<std::size_t>(cand - d);
        if (matchesAt(pos)) return pos;
        ++pos;
        window = kFirstWindow;
    }
    return kNotFound;
}

void TSourceReader::ReadNavigatorBookmarks() {
    Progress.SourceBegins(TProgressKey::Navigator, "Navigator Bookmarks:");
    const std::string path = Inputs.NavigatorFile();
    if (path.empty() || !Inputs.FileExists(path)) return;
    TBookmarkNode* top = Tree.MakeItem("Navigator Bookmarks", 3);
    Tree.Root->Add(top);
    WatchFile(path);
    try {
        BookmarkFile.Open(path, Inputs);
        ParseNetscapeLevel(top);
    } catch (const EInOutError&) {
        Outcome.MarkMissing(path);
    } catch (...) {
        // An error anywhere in this step ends it silently; the items stay.
    }
    BookmarkFile.Close();
}

void TSourceReader::ReadCommunicatorBookmarks() {
    Progress.SourceBegins(TProgressKey::Communicator, "Communicator Bookmarks:");
    TKnownProfiles known;
    TBookmarkNode* top = nullptr;
    auto readProfile = [this](TBookmarkNode* user, const std::string& dir) {
        WatchFile(BookmarkPath(dir));
        try {
            BookmarkFile.Open(BookmarkPath(dir), Inputs);
            ParseNetscapeLevel(user);
        } catch (const EInOutError&) {
            Outcome.MarkMissing(BookmarkPath(dir));
        } catch (...) {
            // An error anywhere in this step ends it silently; the user item stays.
        }
        BookmarkFile.Close();
    };

    // Registry pass.
    std::vector<TReadInputs::TUser> users;
    if (Inputs.CommunicatorUsers(users)) {
        std::vector<std::string> names;
        for (const TReadInputs::TUser& user : users) names.push_back(user.name);
        known.Assign(names);
        if (!known.Empty()) {
            top = Tree.MakeItem(kCommunicatorCaption, 3);
            Tree.Root->Add(top);
        }
        for (size_t i = 0; i < users.size(); ++i) {
            const std::string& dir = users[i].dirRoot;
            if (dir.empty() || !Inputs.FileExists(BookmarkPath(dir))) continue;
            TBookmarkNode* item = Tree.MakeItem(users[i].name, 1);
            top->Add(item);
            readProfile(item, dir);
            known.Replace(i, ascii::Lowered(dir));
        }
    }

    // Profile registry file pass.
    const std::string windowsDir = Inputs.WindowsDirectory();
    if (windowsDir.empty()) return;  // no Windows directory: nowhere to look
    std::string data;
    if (!Inputs.ReadWholeFile(windowsDir + (windowsDir.back() == platform::kPathDelim
                                                   ? "" : std::string(1, platform::kPathDelim)) +
                                     "nsreg.dat",
                                 data))
        return;
    // The paths are text of the file's own encoding, decided from all of its bytes.
    const TTextConversion toProcessText(DetectTextEncoding(data));
    const char* bytes = data.data();
    const size_t size = data.size();
    size_t cursor = 0;
    size_t runEnd = 0;  // the first NUL at or after the last value's start (or the end)
    for (;;) {
        size_t matchEnd;
        if (SearchBuffer(bytes, cursor, "profilelocation", matchEnd, size, true) == kNotFound) break;
        cursor = matchEnd + 1;
        while (cursor < size && bytes[cursor] == '\0') ++cursor;
        if (cursor >= size) break;
        // Values that overlap (one run holding many matches) share their end: found once.
        if (runEnd < cursor) {
            const void* nul = std::memchr(bytes + cursor, 0, size - cursor);
            runEnd = nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : size;
        }
        const size_t length = runEnd - cursor;
        if (length > kLongestPath) continue;
        const std::string value = toProcessText(std::string_view(bytes + cursor, length));
        std::string lower = ascii::Lowered(value);
        if (known.ContainsLower(lower) || !Inputs.FileExists(BookmarkPath(value))) continue;
        const std::string caption = ProfileCaption(value);
        if (known.Empty()) {
            top = Tree.MakeItem(kCommunicatorCaption);
            Tree.Root->Add(top);
        }
        known.AppendLower(std::move(lower));
        TBookmarkNode* item = Tree.MakeItem(caption);
        top->Add(item);
        readProfile(item, value);
    }
}
