// Opera hotlist reader: finds the hotlist through "opera.ini" in the Windows directory and
// builds its folders and links under the "Opera HotList" top item.
//
// Folders nest. One explicit stack of levels stands in for a recursive call per folder: the tree,
// the reading order and the status signals are those of the recursion, but the call depth does
// not follow the file.
#include <memory>
#include <string_view>
#include <vector>

#include "bookmarks/SourceReader.h"
#include "bookmarks/ReaderText.h"
#include "platform/ascii.h"
#include "platform/platform.h"

namespace {
const char kStatusText[] = "Opera HotList Items:";

// The text after the first "=", or the whole line when it holds none.
std::string_view ValueOf(std::string_view line) {
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? line : line.substr(eq + 1);
}

bool IsEntryLine(const std::string& s) { return !s.empty() && (s[0] == '#' || s[0] == '-'); }
}  // namespace

void TSourceReader::ReadOperaHotList() {
    // The system is asked with room for 1000 characters: a longer path does not fit.
    const std::string windowsDir = Inputs.WindowsDirectory();
    if (windowsDir.empty() || windowsDir.size() >= 1000) return;
    const std::string ini = windowsDir + platform::kPathDelim + "opera.ini";
    std::string hotList;
    if (Inputs.FileExists(ini)) {
        hotList = Inputs.ProfileValue(ini, "USER PREFS", "HOT LIST FILE VER2", "");
        if (!hotList.empty() && !Inputs.FileExists(hotList)) hotList.clear();
    }
    if (hotList.empty()) return;

    TBookmarkNode* top = Tree.MakeItem("Opera HotList", 3);
    WatchFile(hotList);
    try {
        HotListFile.Open(hotList, Inputs);
        ParseHotListLevel(top);
    } catch (const EInOutError&) {
        Outcome.MarkMissing(hotList);
    } catch (...) {
        // Any error of this step (the file, or the host while Current is updated)
        // is swallowed; what was built until then stays.
    }
    HotListFile.Close();
    if (top->Count() > 0) Tree.Root->Add(top);
}

void TSourceReader::ParseHotListLevel(TBookmarkNode* item) {
    std::vector<TMenuLevel> levels;
    auto openLevel = [&](TBookmarkNode* target) {
        Progress.SourceBegins(TProgressKey::Opera, kStatusText);
        levels.push_back(Level(target));
    };
    std::string line, nameLine, caption;  // reused from line to line: no allocation per line
    // Reads trimmed lines until one satisfies 'wanted'; false when the file ends first.
    auto seek = [&](auto wanted) {
        while (!HotListFile.Eof()) {
            Tree.ThrowIfStopped();
            HotListFile.ReadLine(line);
            line.assign(ascii::TrimBlanks(line));  // in place: no allocation
            if (wanted(line)) return true;
        }
        return false;
    };
    auto isName = [](const std::string& s) { return readertext::StartsWithLower(s, "name"); };
    auto isUrl = [](const std::string& s) { return readertext::StartsWithLower(s, "url"); };

    // The end of the file ends every open level: each would seek its next entry and find
    // the end too. So it returns from all of them at once.
    openLevel(item);
    while (!levels.empty()) {
        if (!seek(IsEntryLine)) return;
        if (line[0] == '-') {
            levels.pop_back();
            continue;
        }
        if (readertext::StartsWithLower(line, "#folder")) {
            TBookmarkNode* target = levels.back().Count();
            if (!seek(isName)) return;
            readertext::CaptionSource(ValueOf(line), caption);
            TBookmarkNode* folder = Tree.MakeFolder(caption, Options.OperaFolderImage);
            target->Add(folder);
            openLevel(folder);
        } else if (readertext::StartsWithLower(line, "#url")) {
            TBookmarkNode* target = levels.back().Count();
            if (!seek(isName)) return;
            nameLine.swap(line);
            if (!seek(isUrl)) return;
            readertext::CaptionSource(ValueOf(nameLine), caption);
            // Excluded links are signalled too; their node stays out of the tree.
            TBookmarkNode* link = Tree.MakeLink(caption, ValueOf(line), Options.OperaLinkImage);
            if (Options.PassesExcludeList(nameLine)) target->Add(link);
            Progress.EntryRead(link->Caption());
        }
    }
}
