// Shared by the fuzz targets: the input's own choice of settings and the checks that every
// tree must pass whatever the input.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "TestEnv.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/Picks.h"
#include "bookmarks/ReadOptions.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/VisitedPages.h"
#include "bookmarks/WebAddress.h"
#include "netscape_test_support.h"
#include "reference.h"

// The readers allocate for every line, and ASan's 30-frame stack of every allocation costs more
// than the reading. Five frames still show where; a finding is re-run with
// ASAN_OPTIONS=malloc_context_size=30 for the whole stack (the variable overrides this).
// New memory is not filled with 0xbe: the fill only makes a read of uninitialised bytes show,
// which ASan does not report anyway, and it costs a memset of every allocation.
extern "C" const char* __asan_default_options() { return "malloc_context_size=5:max_malloc_fill_size=0"; }

namespace fuzzcommon {

// Settings taken from the size, so that plain files serve as seeds as they are.
inline const std::vector<std::string>& ExcludeTerms(size_t size) {
    static const std::vector<std::string> lists[] = {{}, {"a"}, {"", " x", "HREF", "name"}};
    return lists[size % 3];
}
inline void Configure(readertest::THarness& h, size_t size) {
    const int max = static_cast<int>(size % 7);
    h.Bookmarks.MaxMenuItems = max < 3 ? 0 : max;
    h.Bookmarks.SetExclude(ExcludeTerms(size));
}

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The characters of the process's UTF-8 text as captions are shortened by them: every byte that
// does not continue a sequence starts one.
inline size_t Characters(std::string_view s) {
    size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A caption holds at most 45 characters, and no character is longer than UTF-8 allows.
inline void CheckCaption(std::string_view caption) {
    Check(Characters(caption) <= 45, "caption longer than 45 characters");
    Check(caption.size() <= 45 * 4, "caption longer than 45 characters can be");
}

// Memory proportional to the input: at most one item per line and one ">>" per entry, no
// more URL bytes than the input's bytes decoded (a byte of the legacy code page takes up to
// three in UTF-8), captions shortened, levels within MaxMenuItems. 'exported': a line also ends
// at an LF and before a "<".
inline void CheckTree(const TBookmarkNode& root, std::string_view input, int max, bool exported = false) {
    size_t lines = 1;
    for (const char end : {'\r', '\n', '<'}) {
        if (end != '\r' && !exported) break;
        for (const char* p = input.data(); (p = static_cast<const char*>(std::memchr(p, end, input.data() + input.size() - p))); ++p)
            ++lines;
    }
    size_t items = 0, hintBytes = 0;
    ForEachNode(root, [&](const TBookmarkNode& item, int) {
        ++items;
        hintBytes += item.Address().size();
        CheckCaption(item.Caption());
        if (max > 0) Check(item.Count() <= max, "level holds more than MaxMenuItems");
    });
    if (max > 0) Check(root.Count() <= max, "top level holds more than MaxMenuItems");
    Check(items <= 2 * lines, "more items than twice the lines");
    Check(hintBytes <= 3 * input.size(), "more URL bytes than the input decoded");
}

// The visited pages a read of 'table' gave: none when it failed, no more than its rows, each with
// a web address of a pick's length at most, without control characters or an excluded term,
// its title a caption, its score within the points' bounds.
inline void CheckVisitedPages(TSqliteDatabase& db, const char* table, bool read, const std::vector<TVisitedPage>& pages,
                              const std::vector<std::string>& exclude) {
    Check(read || pages.empty(), "pages from a read that failed");
    if (pages.empty()) return;
    // The table's own rows, as the read takes them: a damaged index may count fewer.
    TSqliteQuery count(db, (std::string("SELECT count(*) FROM ") + table + " NOT INDEXED").c_str());
    if (count.Next()) Check(pages.size() <= static_cast<size_t>(count.Int(0)), "more pages than rows");
    Check(pages.size() <= visitedpages::kMaxPages, "more pages than a store may give");
    for (const TVisitedPage& page : pages) {
        Check(IsWebAddress(page.address) && !HasControlCharacter(page.address), "a page that is no web address");
        Check(page.address.size() <= TPicks::kMaxAddressBytes, "an address longer than a pick's");
        Check(PassesExcludeTerms(exclude, page.address), "an excluded address");
        CheckCaption(page.title);
        Check(std::isfinite(page.score) && page.score >= 0 && page.score <= linkscore::kMaxScore, "score out of range");
    }
}

// A control's peer that checks each text the control is told to show at once against the next
// one a reference reading signalled, as it comes, so that no copy of each is kept.
class TExpectedUpdates : public TControlPeer {
public:
    TExpectedUpdates(const std::vector<std::string_view>& expected, const char* what)
        : FExpected(expected), FWhat(what) {}
    void Changed(TControl&) override {}
    void Update(TControl& control) override {
        Check(FNext < FExpected.size() && control.Caption() == FExpected[FNext], FWhat);
        ++FNext;
    }
    // After the reading: no signal of the reference's was left out.
    void CheckAllShown() const { Check(FNext == FExpected.size(), FWhat); }

private:
    const std::vector<std::string_view>& FExpected;
    const char* FWhat;
    size_t FNext = 0;
};

// A file in memory, for readers that take a path: written again for each input, so that no
// input costs a file on disk.
class TMemoryFile {
public:
    TMemoryFile() : FFd(memfd_create("quorvel-fuzz-input", 0)) {
        if (FFd < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        FPath = "/proc/self/fd/" + std::to_string(FFd);
    }
    // Written over the last input and then cut to length, so that its pages stay. The text
    // may come in two pieces, so that none is joined in memory just to be written.
    void Write(std::string_view data, std::string_view more = {}) {
        off_t at = 0;
        for (const std::string_view piece : {data, more}) {
            if (pwrite(FFd, piece.data(), piece.size(), at) != static_cast<ssize_t>(piece.size())) std::abort();
            at += static_cast<off_t>(piece.size());
        }
        if (ftruncate(FFd, at) != 0) std::abort();
    }
    const std::string& Path() const { return FPath; }

private:
    int FFd;
    std::string FPath;
};

// How often 'what' (not empty) occurs in 's', overlaps counted. Its first character is found
// with memchr and the rest compared byte by byte: memcmp would be intercepted and traced for
// every candidate.
inline size_t Occurrences(std::string_view s, std::string_view what) {
    if (what.size() > s.size()) return 0;
    const size_t starts = s.size() - what.size() + 1;
    size_t n = 0;
    for (size_t at = 0; at < starts; ++at) {
        const void* hit = std::memchr(s.data() + at, what[0], starts - at);
        if (!hit) break;
        at = static_cast<size_t>(static_cast<const char*>(hit) - s.data());
        size_t k = 1;
        while (k < what.size() && s[at + k] == what[k]) ++k;
        n += k == what.size();
    }
    return n;
}

}  // namespace fuzzcommon
