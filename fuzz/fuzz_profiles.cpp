// libFuzzer target: the profile lists of a Firefox "profiles.ini" and of a Chromium "Local
// State" on any bytes: bounded by what the text holds, and a relative profile folder always
// inside the folder it is relative to.
#include <set>
#include <string>

#include "bookmarks/ChromiumReader.h"
#include "bookmarks/FirefoxReader.h"
#include "common.h"
#include "platform/platform.h"

namespace {
// Two folders for the same text: a relative profile's folder differs between them, an absolute
// one does not.
const std::string kFolderA = std::string("C:") + platform::kPathDelim + "A";
const std::string kFolderB = std::string("D:") + platform::kPathDelim + "B";

// True when 'path' names 'folder' or a place inside it: it begins with the folder and a
// separator, and no ".." among its elements after that climbs out again.
bool Inside(const std::string& path, const std::string& folder) {
    if (path.compare(0, folder.size() + 1, folder + platform::kPathDelim) != 0) return false;
    int depth = 0;
    size_t from = folder.size() + 1;
    while (from <= path.size()) {
        size_t to = path.find_first_of("\\/", from);
        if (to == std::string::npos) to = path.size();
        const std::string element = path.substr(from, to - from);
        if (element == "..") {
            if (--depth < 0) return false;
        } else if (!element.empty() && element != ".") {
            ++depth;
        }
        from = to + 1;
    }
    return true;
}

// A bound on the sections of an ini text that open a profile: every "[Profile" in it.
size_t ProfileSections(const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("[Profile"); at != std::string::npos; at = text.find("[Profile", at + 1)) ++n;
    return n;
}

// Every key of the input that could name a profile: a generous bound, the JSON strings.
size_t Strings(const std::string& text) { return fuzzcommon::Occurrences(text, "\"") / 2 + 1; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::vector<firefox::Profile> ini = firefox::ParseProfilesIni(input, kFolderA);
    const std::vector<firefox::Profile> again = firefox::ParseProfilesIni(input, kFolderB);
    fuzzcommon::Check(ini.size() <= ProfileSections(input), "more Firefox profiles than sections");
    fuzzcommon::Check(again.size() == ini.size(), "the profiles depend on the folder");
    for (size_t i = 0; i < ini.size(); ++i) {
        fuzzcommon::Check(!ini[i].folder.empty(), "a Firefox profile without a folder");
        if (ini[i].folder != again[i].folder)  // relative: joined to the folder
            fuzzcommon::Check(Inside(ini[i].folder, kFolderA) && Inside(again[i].folder, kFolderB),
                              "a relative Firefox profile outside its folder");
    }

    const std::vector<chromium::Profile> state = chromium::ParseLocalState(input);
    fuzzcommon::Check(!state.empty(), "no Chromium profile at all");
    fuzzcommon::Check(state.size() <= Strings(input), "more Chromium profiles than strings");
    std::set<std::string> folders;
    for (const chromium::Profile& p : state) {
        fuzzcommon::Check(folders.insert(p.folder).second, "a Chromium profile listed twice");
        // The folder is a name inside the user-data folder.
        fuzzcommon::Check(!p.folder.empty() && Inside(kFolderA + platform::kPathDelim + p.folder, kFolderA),
                          "a Chromium profile folder outside the user-data folder");
    }
    return 0;
}
