// libFuzzer target: ParseHotListLevel on any bytes, against the recursive reference reading.
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ref::Signals expected;
    fuzzcommon::TExpectedUpdates current(expected.current, "Current differs from the reference");
    fuzzcommon::TExpectedUpdates status(expected.status, "Status differs from the reference");
    readertest::THarness h;
    fuzzcommon::Configure(h, size);

    // The reference first, so that the reader's updates are checked as they come. It recurses
    // once per folder: only where that stays shallow.
    const bool compared = fuzzcommon::Occurrences(input, "#") <= 2000;
    if (compared) {
        ref::Lines in(input);
        ref::Reader{h.Bookmarks, in, expected}.HotList(&expected.tree.Root());
        h.Current.Peer = &current;
        h.Status.Peer = &status;
    }

    h.Step([&](TSourceReader& r) {
        r.HotListFile.OpenBuffer(std::string(input));
        r.ParseHotListLevel(&h.Menu);
        r.HotListFile.Close();
    });
    fuzzcommon::CheckTree(h.Menu, input, h.Bookmarks.MaxMenuItems);
    if (compared) {
        fuzzcommon::Check(SameTree(expected.tree.Root(), h.Menu), "tree differs from the reference");
        current.CheckAllShown();
        status.CheckAllShown();
    }
    return 0;
}
