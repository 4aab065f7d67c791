// libFuzzer target: TLineReader (the bookmark-file line rules) over a buffer and
// over a real file read in blocks, the input placed so that it straddles a block boundary,
// against the plain reading of the rules.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common.h"

namespace {
std::vector<std::string> Reference(const std::string& data) {
    std::vector<std::string> lines;
    ref::Lines in(data);
    while (!in.Eof()) lines.push_back(in.Read());
    return lines;
}

std::vector<std::string> Read(TLineReader& r) {
    std::vector<std::string> lines;
    while (!r.Eof()) lines.push_back(r.ReadLine());
    fuzzcommon::Check(r.ReadLine().empty(), "a line after the end");
    return lines;
}

std::string gFile;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (gFile.empty()) {
        char tmpl[] = "/tmp/quorvel-fuzz-lines-XXXXXX";
        static std::string dir = mkdtemp(tmpl);
        std::atexit([] { std::filesystem::remove_all(dir); });
        gFile = dir + "/lines.txt";
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    TLineReader reader;
    reader.OpenBuffer(input);
    fuzzcommon::Check(Read(reader) == Reference(input), "buffer lines differ from the reference");
    reader.Close();

    // The same bytes after a filler that ends 0 to 63 bytes before the first block boundary.
    const size_t shift = size ? data[0] % 64 : 0;
    const std::string shifted = std::string(64 * 1024 - shift, 'f') + input;
    testenv::WriteFile(gFile, shifted);
    reader.Open(gFile);
    fuzzcommon::Check(Read(reader) == Reference(shifted), "file lines differ from the reference");
    reader.Close();
    return 0;
}
