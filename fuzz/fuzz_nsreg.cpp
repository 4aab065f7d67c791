// libFuzzer target: the "nsreg.dat" pass of ReadCommunicatorBookmarks on any bytes, and
// SearchBuffer with settings taken from the input, each against a plain reference reading.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common.h"
#include "platform/portable/portable.h"

namespace {
std::string gRoot;
fuzzcommon::TMemoryFile* gRegistry;  // "nsreg.dat": the Windows folder links it to memory

// Profile folders the seeds name by relative paths (the current directory is gRoot).
void SetUpOnce() {
    if (!gRoot.empty()) return;
    char tmpl[] = "/tmp/quorvel-fuzz-nsreg-XXXXXX";
    gRoot = mkdtemp(tmpl);
    std::atexit([] { std::filesystem::remove_all(gRoot); });
    if (chdir(gRoot.c_str()) != 0) std::abort();
    mkdir("win", 0777);
    platform::portable::SetWindowsDirectory(gRoot + "/win");
    gRegistry = new fuzzcommon::TMemoryFile;
    if (symlink(gRegistry->Path().c_str(), "win/nsreg.dat") != 0) std::abort();
    const char* profiles[] = {"p1", "work_profile", "Prof\\x__y", "Prof\\trail\\"};
    for (const char* p : profiles) {
        mkdir(p, 0777);
        testenv::WriteFile(std::string(p) + "/bookmark.htm",
                           "<DT><H3>F</H3>\r\n<DT><A HREF=\"http://x/\">x</A>\r\n</DL>\r\n<HR>\r\n");
    }
}

// The caption rule of "nsreg.dat" profiles, with this implementation's choice for a value ending in "\":
// the last element that is not empty.
std::string Caption(std::string value) {
    while (!value.empty() && value.back() == '\\') value.pop_back();
    size_t from = value.size();
    while (from > 0 && value[from - 1] != '\\') --from;
    std::string c = value.substr(from);
    if (!c.empty() && c[0] >= 'a' && c[0] <= 'z') c[0] = static_cast<char>(c[0] - 32);
    for (size_t i = 1; i < c.size(); ++i)
        if (c[i] == '_') {
            c[i] = ' ';
            if (i + 1 < c.size() && c[i + 1] >= 'a' && c[i + 1] <= 'z') c[i + 1] = static_cast<char>(c[i + 1] - 32);
        }
    return c;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetUpOnce();
    const std::string input(reinterpret_cast<const char*>(data), size);

    // SearchBuffer on its own.
    {
        static const std::string patterns[] = {"profilelocation", "p", "ab", "a\x01", "Pro", "\xe4x"};
        const size_t start = size ? data[0] % (size + 1) : 0;
        const bool pastNul = size > 1 && (data[1] & 1);
        size_t end = size > 2 ? data[2] % (size + 1) : size;
        if (!pastNul && size > 3 && (data[3] & 1)) end = kNotFound;  // input.c_str() ends in NUL
        const std::string& pattern = patterns[size % 6];
        size_t e1, e2;
        const size_t r1 = SearchBuffer(input.c_str(), start, pattern, e1, end, pastNul);
        const size_t r2 = ref::Search(input + '\0', start, pattern, e2, end, pastNul);
        fuzzcommon::Check(r1 == r2 && e1 == e2, "SearchBuffer differs from the reference");
    }

    // The whole pass.
    gRegistry->Write(input);
    platform::portable::ClearRegistry();
    readertest::THarness h;
    h.Step(&TSourceReader::ReadCommunicatorBookmarks);

    std::vector<std::string> known, captions;
    size_t cursor = 0, matchEnd;
    while (ref::Search(input, cursor, "profilelocation", matchEnd, size, true) != kNotFound) {
        cursor = matchEnd + 1;
        while (cursor < size && input[cursor] == '\0') ++cursor;
        if (cursor >= size) break;
        const std::string value = input.substr(cursor, input.find('\0', cursor) - cursor);
        const std::string lower = ref::LowerCase(value);
        bool seen = false;
        for (const std::string& k : known) seen = seen || k == lower;
        if (seen || !platform::FileExists(value + "/bookmark.htm")) continue;
        known.push_back(lower);
        captions.push_back(Caption(value));
    }
    if (captions.empty()) {
        fuzzcommon::Check(h.Menu.Count() == 0, "top item without profiles");
    } else {
        fuzzcommon::Check(h.Menu.Count() == 1, "not one top item");
        const TBookmarkNode* top = h.Menu.Items(0);
        fuzzcommon::Check(top->Caption() == "Communicator Users Bookmarks" && top->Picture == -1, "top item");
        fuzzcommon::Check(top->Count() == static_cast<int>(captions.size()), "profile count differs");
        for (int i = 0; i < top->Count(); ++i) {
            fuzzcommon::Check(top->Items(i)->Caption() == captions[static_cast<size_t>(i)], "caption differs");
            fuzzcommon::Check(top->Items(i)->Count() == 2, "profile file not read");
        }
    }
    return 0;
}
