// libFuzzer target: TLineReader (the bookmark-file line rules) over a buffer and
// over a file read in blocks, the input placed so that it straddles a block boundary,
// against the plain reading of the rules.
#include "common.h"

namespace {
// The reader's lines against the reference's, read into one reused string as the bookmark
// readers read them (kept from input to input: the first line of the file is over 64 KB long).
// A 'head' comes before the reference's first line (alone when it has none).
void Compare(TLineReader& r, ref::Lines& in, std::string_view head, const char* what) {
    static std::string line;
    if (!head.empty()) {
        const std::string_view first = in.Eof() ? std::string_view() : in.Read();
        fuzzcommon::Check(!r.Eof(), what);
        r.ReadLine(line);
        const std::string_view got(line);
        fuzzcommon::Check(got.size() == head.size() + first.size() && got.starts_with(head) &&
                              got.substr(head.size()) == first,
                          what);
    }
    while (!in.Eof()) {
        fuzzcommon::Check(!r.Eof(), what);
        r.ReadLine(line);
        fuzzcommon::Check(line == in.Read(), what);
    }
    fuzzcommon::Check(r.Eof(), what);
    fuzzcommon::Check(r.ReadLine().empty(), "a line after the end");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzcommon::TMemoryFile file;
    static const std::string fillerBytes(64 * 1024, 'f');
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TLineReader reader;
    reader.OpenBuffer(std::string(input));
    ref::Lines lines(input);
    Compare(reader, lines, {}, "buffer lines differ from the reference");
    reader.Close();

    // The same bytes after a filler that ends 0 to 63 bytes before the first block boundary.
    // The filler is ASCII without a line end, so the file reads as the input not at a file's
    // start (a byte-order mark is kept), its first line after the filler.
    const size_t shift = size ? data[0] % 64 : 0;
    const std::string_view filler = std::string_view(fillerBytes).substr(shift);
    file.Write(filler, input);
    reader.Open(file.Path());
    ref::Lines after(input, false);
    Compare(reader, after, filler, "file lines differ from the reference");
    reader.Close();
    return 0;
}
