// libFuzzer target: TLineReader (the bookmark-file line rules) over a buffer and
// over a file read in blocks, the input placed so that it straddles a block boundary,
// against the plain reading of the rules.
#include "common.h"

namespace {
std::vector<std::string> Reference(const std::string& data, bool atFileStart = true) {
    std::vector<std::string> lines;
    ref::Lines in(data, atFileStart);
    while (!in.Eof()) lines.emplace_back(in.Read());
    return lines;
}

std::vector<std::string> Read(TLineReader& r) {
    std::vector<std::string> lines;
    while (!r.Eof()) lines.push_back(r.ReadLine());
    fuzzcommon::Check(r.ReadLine().empty(), "a line after the end");
    return lines;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzcommon::TMemoryFile file;
    const std::string input(reinterpret_cast<const char*>(data), size);
    TLineReader reader;
    reader.OpenBuffer(input);
    const std::vector<std::string> lines = Reference(input);
    fuzzcommon::Check(Read(reader) == lines, "buffer lines differ from the reference");
    reader.Close();

    // The same bytes after a filler that ends 0 to 63 bytes before the first block boundary.
    // The filler is ASCII without a line end, so the file reads as the input not at a file's
    // start, its first line after the filler.
    const size_t shift = size ? data[0] % 64 : 0;
    const std::string filler(64 * 1024 - shift, 'f');
    const bool mark = input.compare(0, 3, "\xEF\xBB\xBF") == 0;  // kept when not at the start
    std::vector<std::string> expected = mark ? Reference(input, false) : lines;
    if (expected.empty()) expected.emplace_back();
    expected[0].insert(0, filler);
    file.Write(filler + input);
    reader.Open(file.Path());
    fuzzcommon::Check(Read(reader) == expected, "file lines differ from the reference");
    reader.Close();
    return 0;
}
