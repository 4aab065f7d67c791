// libFuzzer target: the Firefox reader's database side on mutated database files, opened as
// read-only images in memory and built into the menu tree with the figures of its links; then
// the visited pages read whole.
#include "bookmarks/FirefoxReader.h"
#include "bookmarks/LinkTags.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/VisitedPages.h"
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    readertest::THarness h;
    fuzzcommon::Configure(h, size);
    firefox::Places places;
    TSqliteDatabase db;
    if (db.OpenReadOnlyImage(image) && firefox::ReadPlaces(db, places))
        h.Step([&](TSourceReader& r) { firefox::BuildMenu(r, places, &h.Menu, 1); });
    size_t items = 0;
    ForEachNode(h.Menu, [&](const TBookmarkNode& item, int) {
        ++items;
        fuzzcommon::CheckCaption(item.Caption());
        if (h.Bookmarks.MaxMenuItems > 0) fuzzcommon::Check(item.Count() <= h.Bookmarks.MaxMenuItems, "level too full");
    });
    // One item per row at most, plus the four roots and the ">>" items.
    fuzzcommon::Check(items <= 2 * places.rows.size() + 8, "more items than rows");
    // Each link's tags are one bounded text, whatever the tags of the store.
    const TLinkFigures& figures = h.Figures();
    fuzzcommon::Check(figures.Tags.Bytes() <= 256 + items * (TLinkTags::kMaxText + 12), "tags beyond their bound");
    fuzzcommon::Check(figures.Keywords.Size() <= firefox::Places::kMaxKeywords, "more keywords than read");
    std::vector<TVisitedPage> pages;
    const std::vector<std::string>& exclude = fuzzcommon::ExcludeTerms(size);
    const bool read = firefox::ReadVisitedPages(db, exclude, pages);
    fuzzcommon::CheckVisitedPages(db, "moz_places", read, pages, exclude);
    return 0;
}
