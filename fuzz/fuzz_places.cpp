// libFuzzer target: the Firefox reader's database side on mutated database files, read
// read-only and built into the menu tree.
#include <unistd.h>

#include "bookmarks/FirefoxReader.h"
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = testenv::Join(testenv::TempDir(), "places.sqlite");
    testenv::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
    readertest::THarness h;
    fuzzcommon::Configure(h, size);
    firefox::Places places;
    if (firefox::ReadPlaces(path, places)) firefox::BuildMenu(h.Bookmarks, places, &h.Menu);
    size_t items = 0;
    ForEachMenuItem(h.Menu, [&](const TMenuItem& item, int) {
        ++items;
        fuzzcommon::CheckCaption(item.Caption);
        if (h.Bookmarks.MaxMenuItems > 0) fuzzcommon::Check(item.Count() <= h.Bookmarks.MaxMenuItems, "level too full");
    });
    // One item per row at most, plus the four roots and the ">>" items.
    fuzzcommon::Check(items <= 2 * places.rows.size() + 8, "more items than rows");
    // A read-only open leaves nothing beside the file.
    fuzzcommon::Check(access((path + "-journal").c_str(), F_OK) != 0, "a journal was written");
    return 0;
}
