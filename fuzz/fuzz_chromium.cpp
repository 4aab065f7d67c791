// libFuzzer target: the Chromium family's JSON side on any bytes, as a "Bookmarks" file built
// into the menu tree with its links' nicknames and as a "Local State" file.
#include "bookmarks/ChromiumReader.h"
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    readertest::THarness h;
    fuzzcommon::Configure(h, size);
    h.Bookmarks.ChromiumFolderImage = 4;
    h.Bookmarks.ChromiumLinkImage = 12;
    chromium::TBookmarksFile file(input);
    if (file.Valid()) h.Bookmarks.ReadStep([&](TSourceReader& r) { file.BuildMenu(r, &h.Menu, 1); });
    size_t items = 0, hintBytes = 0;
    ForEachMenuItem(h.Menu, [&](const TMenuItem& item, int) {
        ++items;
        hintBytes += item.Hint.size();
        fuzzcommon::CheckCaption(item.Caption);
        if (h.Bookmarks.MaxMenuItems > 0) fuzzcommon::Check(item.Count() <= h.Bookmarks.MaxMenuItems, "level too full");
    });
    // Every item stands for a JSON object of at least two bytes, and every URL is input text.
    fuzzcommon::Check(items <= size, "more items than input bytes");
    fuzzcommon::Check(hintBytes <= size, "more URL bytes than input bytes");
    // A nickname belongs to a link made: one keyword a link at most.
    fuzzcommon::Check(h.Bookmarks.Figures().Keywords.Size() <= items, "more nicknames than links");
    fuzzcommon::Check(!chromium::ParseLocalState(input).empty(), "no profile at all");
    return 0;
}
