// libFuzzer target: the exclude-file line rules against their plain reading, the
// written form read back, and PassesExcludeList against a plain substring search.
#include "common.h"

namespace {
std::vector<std::string> Reference(const std::string& text) {
    std::vector<std::string> terms;
    std::string term;
    bool pending = false;
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            terms.push_back(term);
            term.clear();
            pending = false;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            term += text[i];
            pending = true;
        }
    }
    if (pending) terms.push_back(term);
    return terms;
}
std::string Upper(std::string s) {
    for (char& c : s) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> terms = ParseExcludeText(input);
    fuzzcommon::Check(terms == Reference(input), "exclude terms differ from the reference");
    fuzzcommon::Check(ParseExcludeText(FormatExcludeText(terms)) == terms, "written terms read back differently");

    // The first half of the terms against the input itself as a title.
    TBookmarks bm(nullptr);
    bm.SetExclude(std::vector<std::string>(terms.begin(), terms.begin() + static_cast<long>(terms.size() / 2)));
    bool passes = true;
    for (const std::string& t : bm.Exclude())
        if (!t.empty() && Upper(input).find(Upper(t)) != std::string::npos) passes = false;
    fuzzcommon::Check(bm.PassesExcludeList(input) == passes, "PassesExcludeList differs from the reference");
    return 0;
}
