// libFuzzer target: the Chromium family's JSON side on any bytes, as a profile's "Bookmarks" and
// "AccountBookmarks" files (split at the first NUL, which JSON text never holds; a second NUL
// says the profile keeps an encrypted store too) built into the menu tree with their links'
// nicknames, and as a "Local State" file.
#include <algorithm>
#include <memory>

#include "bookmarks/ChromiumReader.h"
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    readertest::THarness h;
    fuzzcommon::Configure(h, size);
    h.Bookmarks.ChromiumFolderImage = 4;
    h.Bookmarks.ChromiumLinkImage = 12;
    const size_t cut = std::min(input.find('\0'), input.size()), second = input.find('\0', cut + 1);
    chromium::TProfileStores stores;
    stores.local = std::make_shared<const chromium::TBookmarksFile>(input.substr(0, cut));
    if (cut < input.size())
        stores.account = std::make_shared<const chromium::TBookmarksFile>(input.substr(cut + 1, second - cut - 1));
    stores.encrypted = second != std::string::npos;
    if (stores.Shows()) h.Step([&](TSourceReader& r) { chromium::BuildProfileMenu(r, &h.Menu, stores, 1); });
    size_t items = 0, hintBytes = 0, notes = 0;
    ForEachNode(h.Menu, [&](const TBookmarkNode& item, int) {
        ++items;
        hintBytes += item.Address().size();
        if (!item.Enabled) {
            ++notes;
            fuzzcommon::Check(item.Address().empty() && item.Count() == 0 && stores.encrypted, "a greyed item that is more than a note");
        }
        fuzzcommon::CheckCaption(item.Caption());
        if (h.Bookmarks.MaxMenuItems > 0) fuzzcommon::Check(item.Count() <= h.Bookmarks.MaxMenuItems, "level too full");
    });
    // Every item stands for a JSON object of at least two bytes, and every URL is input text.
    fuzzcommon::Check(items <= size, "more items than input bytes");
    fuzzcommon::Check(hintBytes <= size, "more URL bytes than input bytes");
    fuzzcommon::Check(notes <= 1, "the encrypted store named twice");
    // A nickname belongs to a link made: one keyword a link at most.
    fuzzcommon::Check(h.Figures().Keywords.Size() <= items, "more nicknames than links");
    fuzzcommon::Check(!chromium::ParseLocalState(input).empty(), "no profile at all");
    return 0;
}
