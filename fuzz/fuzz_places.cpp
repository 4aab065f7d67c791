// libFuzzer target: the Firefox reader's database side on mutated database files, opened as
// read-only images in memory and built into the menu tree.
#include "bookmarks/FirefoxReader.h"
#include "bookmarks/SqliteDatabase.h"
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    readertest::THarness h;
    fuzzcommon::Configure(h, size);
    firefox::Places places;
    TSqliteDatabase db;
    if (db.OpenReadOnlyImage(image) && firefox::ReadPlaces(db, places))
        h.Bookmarks.ReadStep([&](TSourceReader& r) { firefox::BuildMenu(r, places, &h.Menu); });
    size_t items = 0;
    ForEachMenuItem(h.Menu, [&](const TMenuItem& item, int) {
        ++items;
        fuzzcommon::CheckCaption(item.Caption);
        if (h.Bookmarks.MaxMenuItems > 0) fuzzcommon::Check(item.Count() <= h.Bookmarks.MaxMenuItems, "level too full");
    });
    // One item per row at most, plus the four roots and the ">>" items.
    fuzzcommon::Check(items <= 2 * places.rows.size() + 8, "more items than rows");
    return 0;
}
