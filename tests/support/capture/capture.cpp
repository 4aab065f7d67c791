// Link catcher for tests: registered as a protocol handler, it appends each argument after the
// first to the file named by the first, one line per argument, and shows nothing. Copied under
// another name to stand in for a browser, whose arguments are all the browser's own, it appends
// every argument to the file beside it named after it with ".args" added.
#include <cstdio>
#include <string>

namespace {
bool StartedAsCapture(const std::string& self) {
    std::string name = self.substr(self.find_last_of("\\/") + 1);
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return name == "capture.exe" || name == "capture";
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 1) return 2;
    const bool capture = StartedAsCapture(argv[0]);
    if (capture && argc < 2) return 2;
    const std::string out = capture ? argv[1] : std::string(argv[0]) + ".args";
    std::string lines;
    for (int i = capture ? 2 : 1; i < argc; ++i) lines += std::string(argv[i]) + "\n";
    // One write in append mode, so captures of programs started close together do not mix.
    std::FILE* f = std::fopen(out.c_str(), "ab");
    if (!f) return 1;
    const bool written = std::fwrite(lines.data(), 1, lines.size(), f) == lines.size();
    return std::fclose(f) == 0 && written ? 0 : 1;
}
