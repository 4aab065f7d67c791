// Netscape bookmark file reader: classifies each line of BookmarkFile by a few fixed tag
// fragments and builds folders, links and separators from it; an exported file's entries are
// its lines.
//
// Folders nest. One explicit stack of levels stands in for a recursive call per folder: the tree
// and the reading order are those of the recursion, but the call depth does not follow the file,
// so a million nested headings cannot exhaust the stack.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "bookmarks/HtmlText.h"
#include "bookmarks/SourceReader.h"
#include "bookmarks/ReaderText.h"
#include "bookmarks/WebAddress.h"

namespace {
constexpr int kSeparatorOverflowImage = 3;  // a ">>" opened by a separator shows picture 3

// The title of a heading or link: the characters between the first ">" of 'rest' (at g) and
// the first "<" of 'rest' (at l, npos when there is none); empty when that "<" is missing or
// comes before the ">".
std::string_view TitleAfter(std::string_view rest, size_t g, size_t l) {
    if (l == std::string_view::npos || l <= g) return {};
    return rest.substr(g + 1, l - g - 1);
}
std::string_view TitleAfter(std::string_view rest, size_t g) { return TitleAfter(rest, g, rest.find('<')); }

bool IsUrlLead(char c) { return c == ' ' || c == '"' || c == '\'' || c == '='; }

// Which of the four fragments a line holds. All four begin with "<", so one pass over the
// line's "<" finds them all: the same answers as four substring searches, in a quarter of
// the time on the usual link lines. The pass keeps where the first few "<" stand, so that the
// link's title need not search the line for its "<" again.
struct TLineTags {
    size_t heading = std::string::npos;  // position of the first "<H3"
    bool listEnd = false, rule = false, link = false;
    static constexpr int kKept = 8;
    size_t at[kKept];
    int kept = 0;  // the positions of the line's first "<", all of them while kept < kKept

    // The first "<" at or after 'from', as line.find('<', from) gives it.
    size_t FirstFrom(std::string_view line, size_t from) const {
        for (int i = 0; i < kept; ++i)
            if (at[i] >= from) return at[i];
        return kept < kKept ? std::string_view::npos : line.find('<', std::max(from, at[kKept - 1] + 1));
    }

    explicit TLineTags(std::string_view line) {
        const char* const begin = line.data();
        const char* const end = begin + line.size();
        for (const char* p = begin; p < end; ++p) {
            p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
            if (p == nullptr) break;
            if (kept < kKept) at[kept++] = static_cast<size_t>(p - begin);
            const size_t left = static_cast<size_t>(end - p) - 1;
            if (left < 2) continue;
            if (p[1] == 'H' && p[2] == '3') {
                heading = static_cast<size_t>(p - begin);
                return;  // test 1 decides: nothing else matters
            }
            if (p[1] == 'H' && p[2] == 'R') rule = true;
            else if (p[1] == 'A' && p[2] == ' ') link = true;
            else if (left >= 3 && p[1] == '/' && p[2] == 'D' && p[3] == 'L') listEnd = true;
        }
    }
};

// Where the entry after the one that 'line' begins with starts: at its next "<DT", "<HR" or
// "</DL" past the first tag; npos when none follows. An exported file may run a rule and the
// next entry together on one line ("<HR>    <DT><A ...").
size_t NextEntry(std::string_view line) {
    const size_t first = line.find('<');
    if (first == std::string_view::npos) return std::string_view::npos;
    for (size_t p = first + 1; (p = line.find('<', p)) != std::string_view::npos; ++p) {
        const std::string_view tag = line.substr(p + 1, 3);
        if (tag.starts_with("DT") || tag.starts_with("HR") || tag == "/DL") return p;
    }
    return std::string_view::npos;
}
}  // namespace

void TSourceReader::ParseNetscapeLevel(TBookmarkNode* parent, TNetscapeFile kind) {
    const bool exported = kind == TNetscapeFile::Exported;
    std::vector<TMenuLevel> levels;
    levels.push_back(Level(parent));
    std::string line, title;  // reused from line to line: no allocation per line

    // The title's caption text; a browser's export writes "&amp;" for "&", Navigator's files
    // keep their text as it stands.
    auto takeTitle = [&](std::string_view text) {
        if (exported && text.find('&') != std::string_view::npos) readertext::CaptionSource(htmltext::DecodeReferences(text), title);
        else readertext::CaptionSource(text, title);
    };

    // One line by the tests of the format; false once the outermost level has ended.
    auto readLine = [&](std::string_view line) {
        Tree.ThrowIfStopped();
        const TLineTags tags(line);

        // Test 1: folder heading.
        if (tags.heading != std::string::npos) {
            const std::string_view rest = line.substr(tags.heading + 2);  // from "3"
            const size_t g = rest.find('>');
            if (g == std::string_view::npos) return true;  // tag continued on the next line
            TBookmarkNode* target = levels.back().Count();
            takeTitle(TitleAfter(rest, g));
            TBookmarkNode* folder = Tree.MakeFolder(title, Options.NetscapeFolderImage);
            target->Add(folder);
            levels.push_back(Level(folder));  // the nested level reads on from here
            return true;
        }

        // Test 2: end of the current folder.
        if (tags.listEnd) {
            levels.pop_back();
            return !levels.empty();
        }

        // Test 3: horizontal rule.
        if (tags.rule) {
            TBookmarkNode* separator = Tree.MakeItem("-");
            levels.back().Place(separator, kSeparatorOverflowImage);
            return true;
        }

        // Test 4: link.
        if (!tags.link) return true;
        const size_t r = line.find("HREF");
        if (r == std::string_view::npos) return true;
        size_t p = r + 4;
        char quote = ' ';
        // The last character of the line is never skipped (the skip runs while p < length).
        while (p + 1 < line.size() && IsUrlLead(line[p])) {
            if (line[p] == '"' || line[p] == '\'') quote = line[p];
            ++p;
        }
        const std::string_view rest = line.substr(p);
        const size_t g = rest.find('>');
        if (g == std::string_view::npos) return true;

        // The URL: up to the first blank, ">" or quote among all characters but the last. The
        // first ">" is g, known already.
        size_t urlLen = std::min(g, rest.size() - 1);
        for (const char stop : {quote, ' '}) {
            const void* hit = std::memchr(rest.data(), stop, urlLen);
            if (hit) urlLen = static_cast<size_t>(static_cast<const char*>(hit) - rest.data());
            if (quote == ' ') break;
        }
        std::string_view url = rest.substr(0, urlLen);
        std::string decodedUrl;
        if (exported && url.find('&') != std::string_view::npos) url = decodedUrl = htmltext::DecodeReferences(url);
        // Exports hold "javascript:" bookmarklets and Firefox's "place:" queries, which the
        // tray could not open.
        if (exported && !IsWebAddress(url)) return true;

        TBookmarkNode* target = levels.back().Count();  // links count before the exclude test
        const size_t l = tags.FirstFrom(line, p);
        takeTitle(TitleAfter(rest, g, l == std::string_view::npos ? l : l - p));
        // Discarded links are signalled too; their node stays out of the tree.
        TBookmarkNode* link = Tree.MakeLink(title, url, Options.NetscapeLinkImage);
        if (Options.PassesExcludeList(rest)) target->Add(link);
        Progress.EntryRead(link->Caption());
        return true;
    };

    while (!BookmarkFile.Eof()) {
        std::string_view rest = BookmarkFile.ReadLineView(line);
        if (exported)
            for (size_t next; (next = NextEntry(rest)) != std::string_view::npos; rest.remove_prefix(next))
                if (!readLine(rest.substr(0, next))) return;
        if (!readLine(rest)) return;
    }
}
