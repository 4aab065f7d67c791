// Link catcher for tests: registered as a protocol handler, it appends each argument after the
// first to the file named by the first, one line per argument, and shows nothing.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string lines;
    for (int i = 2; i < argc; ++i) lines += std::string(argv[i]) + "\n";
    // One write in append mode, so captures of programs started close together do not mix.
    std::FILE* f = std::fopen(argv[1], "ab");
    if (!f) return 1;
    const bool written = std::fwrite(lines.data(), 1, lines.size(), f) == lines.size();
    return std::fclose(f) == 0 && written ? 0 : 1;
}
