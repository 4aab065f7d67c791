// libFuzzer target: ParseNetscapeLevel on any bytes, against the recursive reference reading;
// inputs of odd size are read as exported files.
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ref::Signals expected;
    fuzzcommon::TExpectedUpdates current(expected.current, "Current differs from the reference");
    readertest::THarness h;
    fuzzcommon::Configure(h, size);

    // The reference first, so that the reader's updates are checked as they come. It recurses
    // once per heading: only where that stays shallow.
    const bool exported = size % 2 == 1;  // 2, 3 and 7 are coprime: every mix of settings comes
    const bool compared = fuzzcommon::Occurrences(input, "<H3") <= 2000;
    if (compared) {
        ref::Lines in(input, true, exported);
        ref::Reader{h.Bookmarks, in, expected}.Netscape(&expected.tree.Root());
        h.Current.Peer = &current;
    }

    h.Step([&](TSourceReader& r) {
        r.BookmarkFile.OpenBuffer(std::string(input), exported ? TLineEnd::AnyBreak : TLineEnd::CarriageReturn);
        r.ParseNetscapeLevel(&h.Menu, exported ? TNetscapeFile::Exported : TNetscapeFile::Navigator);
        r.BookmarkFile.Close();
    });
    fuzzcommon::CheckTree(h.Menu, input, h.Bookmarks.MaxMenuItems, exported);
    if (compared) {
        fuzzcommon::Check(SameTree(expected.tree.Root(), h.Menu), "tree differs from the reference");
        current.CheckAllShown();
    }
    return 0;
}
