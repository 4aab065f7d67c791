// Literal readings of the line, Netscape and hotlist rules for differential fuzzing: recursive,
// with 1-based positions and the Pos/Copy substring rule, and no care for speed beyond copying
// nothing needlessly (every allocation costs more under ASan than the reading). The fuzzers
// compare the real readers (explicit level stacks, in-place cuts, memchr scans) with these.
#pragma once
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/BookmarkTree.h"
#include "controls/Bookmarks.h"
#include "bookmarks/HtmlText.h"
#include "bookmarks/WebAddress.h"

namespace ref {

// Pos: 1-based position of the first occurrence, 0 when none. The first character is found
// with memchr, the rest compared byte by byte: memcmp would be intercepted and traced for every
// candidate.
inline int Pos(std::string_view sub, std::string_view s) {
    if (sub.size() > s.size()) return 0;
    const size_t starts = s.size() - sub.size() + 1;
    for (size_t at = 0; at < starts; ++at) {
        const void* hit = std::memchr(s.data() + at, sub[0], starts - at);
        if (!hit) return 0;
        at = static_cast<size_t>(static_cast<const char*>(hit) - s.data());
        size_t k = 1;
        while (k < sub.size() && s[at + k] == sub[k]) ++k;
        if (k == sub.size()) return static_cast<int>(at) + 1;
    }
    return 0;
}
// Copy: a start before 1 counts as 1, a length of 0 or less gives "", the end stops it. A view
// into 's', so that the reading copies no more than the readers do.
inline std::string_view Copy(std::string_view s, long long start, long long len) {
    if (start < 1) start = 1;
    if (len <= 0 || start > static_cast<long long>(s.size())) return "";
    const long long avail = static_cast<long long>(s.size()) - start + 1;
    return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(len < avail ? len : avail));
}
inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline std::string LowerCase(std::string_view view) {
    std::string s(view);
    for (char& c : s) c = Lower(c);
    return s;
}

// True when 'text' is well-formed UTF-8, decoded code point by code point: no overlong form,
// no surrogate, nothing above U+10FFFF.
inline bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || text.size() - i < static_cast<size_t>(len)) return false;
        unsigned cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(len);
    }
    return true;
}

// Windows-1252 text in UTF-8, byte by byte, by the table Windows uses: 0x80-0x9F as below (the
// five it leaves undefined as the C1 controls of their number), every other byte as Latin-1.
// The portable backend takes every legacy code page for this one.
inline std::string From1252(std::string_view text) {
    static const unsigned short kHigh[32] = {
        0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021, 0x2C6, 0x2030, 0x160,
        0x2039, 0x152, 0x8D, 0x17D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178};
    auto point = [](char ch) -> unsigned {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c >= 0x80 && c <= 0x9F ? kHigh[c - 0x80] : c;
    };
    // Eight bytes of ASCII, the most of any file, are taken at once.
    auto asciiWord = [&](size_t i) {
        std::uint64_t w = 0;
        if (text.size() - i < 8) return false;
        std::memcpy(&w, text.data() + i, 8);
        return (w & 0x8080808080808080ull) == 0;
    };
    // Sized first, so that the text is made once at its length.
    size_t size = 0;
    for (size_t i = 0; i < text.size();) {
        if (asciiWord(i)) {
            size += 8;
            i += 8;
            continue;
        }
        const unsigned cp = point(text[i++]);
        size += cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
    }
    std::string out(size, '\0');
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        if (asciiWord(i)) {
            std::memcpy(&out[n], text.data() + i, 8);
            n += 8;
            i += 8;
            continue;
        }
        const unsigned cp = point(text[i++]);
        if (cp < 0x80) {
            out[n++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            out[n++] = static_cast<char>(0xC0 | (cp >> 6));
            out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out[n++] = static_cast<char>(0xE0 | (cp >> 12));
            out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The lines of a bookmark file by the bookmark-file rules, with the end test before each line,
// over the file decoded whole: without a leading byte-order mark (unless the text is not the
// file's start), and in the process's code page (UTF-8 here) unless all of it is UTF-8 already.
// UTF-8 text is read where it lies, so 'file' must outlive the lines.
class Lines {
public:
    // 'exported': an exported file's lines, which a lone LF ends too, one per entry.
    explicit Lines(std::string_view file, bool atFileStart = true, bool exported = false) : exported(exported) {
        if (atFileStart && file.substr(0, 3) == "\xEF\xBB\xBF") file.remove_prefix(3);
        if (IsUtf8(file)) {
            d = file;
        } else {
            decoded = From1252(file);
            d = decoded;
        }
    }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    bool Eof() const { return p >= d.size() || d[p] == 26; }
    std::string_view Read() {
        // Up to the first CR or byte 26 (found with memchr: the fuzzer's per-byte comparison
        // tracing would otherwise slow every run down).
        size_t e = d.size();
        for (const char stop : {'\r', '\x1a'}) {
            const void* hit = std::memchr(d.data() + p, stop, e - p);
            if (hit) e = static_cast<size_t>(static_cast<const char*>(hit) - d.data());
        }
        if (exported) {
            const void* lf = std::memchr(d.data() + p, '\n', e - p);
            if (lf) e = static_cast<size_t>(static_cast<const char*>(lf) - d.data());
            // The next "<DT", "<HR" or "</DL" after the line's first "<" begins the next entry.
            const size_t first = d.substr(0, e).find('<', p);
            for (size_t q = first == std::string_view::npos ? e : first + 1; q < e; ++q) {
                if (d[q] != '<') continue;
                const std::string_view tag = d.substr(q + 1, std::min<size_t>(3, e - q - 1));
                if (tag.substr(0, 2) == "DT" || tag.substr(0, 2) == "HR" || tag == "/DL") {
                    const std::string_view entry = d.substr(p, q - p);
                    p = q;
                    return entry;
                }
            }
        }
        const std::string_view line = d.substr(p, e - p);
        p = e;
        if (exported && p < d.size() && d[p] == '\n') {
            ++p;
            return line;
        }
        if (p < d.size() && d[p] == '\r') {
            ++p;
            if (p < d.size() && d[p] == '\n') ++p;
        }
        return line;
    }

    const bool exported;

private:
    std::string decoded;  // only for text that is not UTF-8
    std::string_view d;
    size_t p = 0;
};

// The overflow rule for one level.
struct Level {
    TBookmarkNode* target;
    TBookmarkTree* tree;
    int count = 0;
    TBookmarkNode* Count(int max, int image) {
        ++count;
        if (max > 0 && count >= max) {
            auto* more = tree->New(">>");
            more->Picture = image;
            target->Add(more);
            target = more;
            count = 1;
        }
        return target;
    }
};

// What a reading signals, in order: the texts shown in Current and in Status. Views into the
// reading's nodes (a link the exclude list drops stays in the tree's arena for it) and into its
// constants. The reading's tree is read into 'tree'.
struct Signals {
    std::vector<std::string_view> current, status;
    TBookmarkTree tree;
};

struct Reader {
    TBookmarks& bm;
    Lines& in;
    Signals& signals;

    // The caption rule: a title of more than 45 characters shows its first and last 21 around
    // "...". The text is UTF-8 here (decoded whole, and cut at ASCII only), where a character is
    // a byte that does not continue a sequence, with the bytes that do.
    std::string shortened{};
    TBookmarkNode* Captioned(std::string_view title, std::string_view url = {}) {
        auto starts = [&](size_t i) { return (static_cast<unsigned char>(title[i]) & 0xC0) != 0x80; };
        size_t characters = 0;
        for (size_t i = 0; i < title.size(); ++i) characters += starts(i);
        if (characters <= 45) return signals.tree.New(title, url);
        size_t head = 0, tail = title.size();
        for (size_t seen = 0; head < title.size(); ++head)
            if (starts(head) && seen++ == 21) break;
        for (size_t seen = 0; tail > 0;)
            if (starts(--tail) && ++seen == 21) break;
        shortened.assign(title.substr(0, head)).append("...").append(title.substr(tail));
        return signals.tree.New(shortened, url);
    }
    TBookmarkNode* Link(std::string_view title, std::string_view url, int image) {
        auto* item = Captioned(title, url);
        item->Picture = image;
        return item;
    }
    // Adds the link where it passes, leaves it out where not; either way its caption is shown.
    void Signal(TBookmarkNode* target, TBookmarkNode* item, bool passes) {
        if (passes) target->Add(item);
        signals.current.push_back(item->Caption());
    }

    // The exclude rule in its plainest form: no term that is not empty occurs in the text,
    // ASCII letters of either case alike. Where it may start is looked for with memchr, for the
    // lower and the upper case of its first character in turn.
    bool Passes(std::string_view text) {
        for (const std::string& term : bm.Exclude()) {
            if (term.empty() || term.size() > text.size()) continue;
            const size_t starts = text.size() - term.size() + 1;
            for (const char first : {Lower(term[0]), Upper(term[0])}) {
                for (size_t at = 0; at < starts; ++at) {
                    const void* hit = std::memchr(text.data() + at, first, starts - at);
                    if (!hit) break;
                    at = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
                    size_t k = 1;
                    while (k < term.size() && Lower(text[at + k]) == Lower(term[k])) ++k;
                    if (k == term.size()) return false;
                }
            }
        }
        return true;
    }

    // A title or address as it stands; of an exported file, its character references read.
    std::string Text(std::string_view raw) const {
        return in.exported ? htmltext::DecodeReferences(raw) : std::string(raw);
    }

    // The Netscape bookmark file, one call per folder.
    void Netscape(TBookmarkNode* parent) {
        Level lv{parent, &signals.tree};
        while (!in.Eof()) {
            const std::string_view line = in.Read();
            if (const int h = Pos("<H3", line); h > 0) {
                const std::string_view rest = Copy(line, h + 2, INT_MAX);
                const int g = Pos(">", rest);
                if (g == 0) continue;
                TBookmarkNode* t = lv.Count(bm.MaxMenuItems, -1);
                const int l = Pos("<", rest);
                auto* folder = Captioned(Text(Copy(rest, g + 1, l - g - 1)));
                folder->Picture = bm.NetscapeFolderImage;
                t->Add(folder);
                Netscape(folder);
            } else if (Pos("</DL", line) > 0) {
                return;
            } else if (Pos("<HR", line) > 0) {
                TBookmarkNode* t = lv.Count(bm.MaxMenuItems, 3);
                auto* sep = signals.tree.New("-");
                t->Add(sep);
            } else if (Pos("<A ", line) > 0) {
                const int r = Pos("HREF", line);
                if (r == 0) continue;
                int p = r + 4;
                char quote = ' ';
                while (p < static_cast<int>(line.size())) {
                    const char c = line[static_cast<size_t>(p - 1)];
                    if (c != ' ' && c != '"' && c != '\'' && c != '=') break;
                    if (c == '"' || c == '\'') quote = c;
                    ++p;
                }
                const std::string_view rest = Copy(line, p, INT_MAX);
                int i = 1;
                while (i <= static_cast<int>(rest.size()) - 1) {
                    const char c = rest[static_cast<size_t>(i - 1)];
                    if (c == ' ' || c == '>' || c == quote) break;
                    ++i;
                }
                const std::string url = Text(Copy(rest, 1, i - 1));
                const int g = Pos(">", rest);
                if (g == 0) continue;
                if (in.exported && !IsWebAddress(url)) continue;
                TBookmarkNode* t = lv.Count(bm.MaxMenuItems, -1);
                const int l = Pos("<", rest);
                TBookmarkNode* item = Link(Text(Copy(rest, g + 1, l - g - 1)), url, bm.NetscapeLinkImage);
                Signal(t, item, Passes(rest));
            }
        }
    }

    // The hotlist, one call per folder. At the end of the file every level returns in turn.
    std::string_view Trim(std::string_view s) {
        size_t b = 0, e = s.size();
        while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
        while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
        return s.substr(b, e - b);
    }
    std::string_view Value(std::string_view line) {
        const int eq = Pos("=", line);
        return eq == 0 ? line : Copy(line, eq + 1, INT_MAX);
    }
    bool SeekPrefix(std::string_view& line, std::string_view prefix) {
        while (!in.Eof()) {
            line = Trim(in.Read());
            if (LowerCase(Copy(line, 1, static_cast<long long>(prefix.size()))) == prefix) return true;
        }
        return false;
    }
    void HotList(TBookmarkNode* item) {
        signals.status.push_back("Opera HotList Items:");
        Level lv{item, &signals.tree};
        std::string_view line;
        for (;;) {
            line = {};
            while (!in.Eof()) {
                const std::string_view l = Trim(in.Read());
                if (!l.empty() && (l[0] == '#' || l[0] == '-')) {
                    line = l;
                    break;
                }
            }
            if (line.empty() || line[0] == '-') return;
            if (LowerCase(Copy(line, 1, 7)) == "#folder") {
                TBookmarkNode* t = lv.Count(bm.MaxMenuItems, -1);
                if (!SeekPrefix(line, "name")) return;
                auto* folder = Captioned(Value(line));
                folder->Picture = bm.OperaFolderImage;
                t->Add(folder);
                HotList(folder);
            } else if (LowerCase(Copy(line, 1, 4)) == "#url") {
                TBookmarkNode* t = lv.Count(bm.MaxMenuItems, -1);
                if (!SeekPrefix(line, "name")) return;
                const std::string_view name = line;
                if (!SeekPrefix(line, "url")) return;
                TBookmarkNode* item = Link(Value(name), Value(line), bm.OperaLinkImage);
                Signal(t, item, Passes(name));
            }
        }
    }
};

// SearchBuffer in its plainest form.
inline size_t Search(const std::string& d, size_t start, const std::string& p, size_t& matchEnd, size_t end,
                     bool pastNul) {
    matchEnd = kNotFound;
    for (size_t s = start;; ++s) {
        if (end != kNotFound && s >= end) return kNotFound;
        if (s >= d.size()) return kNotFound;
        if (!pastNul && d[s] == '\0') return kNotFound;
        if (d[s] == '\0' || Lower(d[s]) != p[0]) continue;
        size_t k = 1;
        for (; k < p.size(); ++k) {
            const size_t q = s + k;
            if (q >= d.size() || (end != kNotFound && q >= end) || d[q] == '\0') break;
            if (Lower(d[q]) != p[k]) break;
        }
        if (k == p.size()) {
            matchEnd = s + k - 1;
            return s;
        }
    }
}

}  // namespace ref
