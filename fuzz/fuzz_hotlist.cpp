// libFuzzer target: ParseHotListLevel on any bytes, against the recursive reference reading.
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    readertest::THarness h;
    fuzzcommon::Configure(h, size);
    h.Bookmarks.ReadStep([&](TSourceReader& r) {
        r.HotListFile.OpenBuffer(input);
        r.ParseHotListLevel(&h.Menu);
        r.HotListFile.Close();
    });
    fuzzcommon::CheckTree(h.Menu, input, h.Bookmarks.MaxMenuItems);

    if (fuzzcommon::Occurrences(input, "#") <= 2000) {
        TMenuItem root;
        ref::Lines in(input);
        std::vector<std::string> current, status;
        ref::Reader r{h.Bookmarks, in, current};
        r.status = &status;
        r.HotList(&root);
        fuzzcommon::Check(ref::SameTree(root, h.Menu), "tree differs from the reference");
        fuzzcommon::Check(current == h.CurrentLog.Updates, "Current differs from the reference");
        fuzzcommon::Check(status == h.StatusLog.Updates, "Status differs from the reference");
    }
    return 0;
}
