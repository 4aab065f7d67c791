// libFuzzer target: ParseNetscapeLevel on any bytes, against the recursive reference reading.
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    readertest::THarness h;
    fuzzcommon::Configure(h, size);
    h.Bookmarks.ReadStep([&](TSourceReader& r) {
        r.BookmarkFile.OpenBuffer(input);
        r.ParseNetscapeLevel(&h.Menu);
        r.BookmarkFile.Close();
    });
    fuzzcommon::CheckTree(h.Menu, input, h.Bookmarks.MaxMenuItems);

    // The reference recurses once per heading: only where that stays shallow.
    if (fuzzcommon::Occurrences(input, "<H3") <= 2000) {
        TMenuItem root;
        ref::Lines in(input);
        std::vector<std::string> current;
        ref::Reader r{h.Bookmarks, in, current};
        r.Netscape(&root);
        fuzzcommon::Check(ref::SameTree(root, h.Menu), "tree differs from the reference");
        fuzzcommon::Check(current == h.CurrentLog.Updates, "Current differs from the reference");
    }
    return 0;
}
