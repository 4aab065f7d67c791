// libFuzzer target: the Chromium family's "History" readers on mutated database files, opened as
// read-only images in memory: each page's address looked up as a bookmark's would be, then the
// visited pages read whole.
#include <cmath>

#include "bookmarks/ChromiumUsage.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/VisitedPages.h"
#include "common.h"

namespace {
// Addresses the seeds hold, and some they do not.
const char* const kAddresses[] = {"https://a.example/", "https://b.example/page", "http://c.example/",
                                  "https://www.site1.example.com/page1.html", "", "https://missing.example/"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    TSqliteDatabase db;
    if (!db.OpenReadOnlyImage(image)) return 0;
    chromium::THistory history(db);
    const std::int64_t now = linkscore::ChromiumTime(1735000000);
    for (int round = 0; round < 2; ++round)
        for (const char* address : kAddresses) {
            const double score = history.Score(address, now);
            fuzzcommon::Check(std::isfinite(score) && score >= 0 && score <= linkscore::kMaxScore, "score out of range");
            fuzzcommon::Check(!history.Failed() || score == 0, "a score after a failed look-up");
            fuzzcommon::Check(history.Usable() || score == 0, "a score from a store that is not usable");
        }
    std::vector<TVisitedPage> pages;
    const std::vector<std::string>& exclude = fuzzcommon::ExcludeTerms(size);
    const bool read = chromium::ReadVisitedPages(db, now, exclude, pages);
    fuzzcommon::CheckVisitedPages(db, "urls", read, pages, exclude);
    return 0;
}
