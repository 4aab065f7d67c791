// Test bed for the Netscape and Opera reader tests: a TBookmarks with recording host controls,
// and a stable text form of a menu tree.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "controls/Bookmarks.h"
#include "framework/Controls.h"
#include "framework/Menus.h"

namespace readertest {

// Records the caption of a control each time it is asked to paint at once.
class TUpdateLog : public TControlPeer {
public:
    void Changed(TControl&) override {}
    void Update(TControl& control) override { Updates.push_back(control.Caption()); }
    std::vector<std::string> Updates;
};

// One line per item, indented two blanks per level: caption, then " #image" when it has one,
// then " -> hint" when it has one.
inline std::string Dump(const TMenuItem& root) {
    std::string out;
    ForEachMenuItem(root, [&](const TMenuItem& item, int depth) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += item.Caption;
        if (item.ImageIndex != -1) out += " #" + std::to_string(item.ImageIndex);
        if (!item.Hint.empty()) out += " -> " + item.Hint;
        if (!item.Enabled) out += " (greyed)";
        out += '\n';
    });
    return out;
}

inline size_t CountItems(const TMenuItem& root) {
    size_t n = 0;
    ForEachMenuItem(root, [&](const TMenuItem&, int) { ++n; });
    return n;
}

// A component wired as the main window wires it, without reading anything by itself.
struct THarness {
    THarness() {
        Bookmarks.Status = &Status;
        Bookmarks.Current = &Current;
        Status.Peer = &StatusLog;
        Current.Peer = &CurrentLog;
        Current.OnChange = [this](TObject*) {
            ++Changes;
            if (OnCurrentChange) OnCurrentChange(Current.Text());
        };
        Bookmarks.SetMenu(&Menu);  // not enabled: nothing is read
        Bookmarks.NetscapeFolderImage = 1;
        Bookmarks.NetscapeLinkImage = 2;
        Bookmarks.OperaFolderImage = 4;
        Bookmarks.OperaLinkImage = 6;
    }
    ~THarness() {
        Status.Peer = nullptr;
        Current.Peer = nullptr;
    }

    // Runs ParseNetscapeLevel on 'data' into Menu.
    void ParseNetscape(const std::string& data) {
        Bookmarks.ReadStep([&](TSourceReader& r) {
            r.BookmarkFile.OpenBuffer(data);
            r.ParseNetscapeLevel(&Menu);
            r.BookmarkFile.Close();
        });
    }
    // Runs ParseHotListLevel on 'data' into Menu.
    void ParseHotList(const std::string& data) {
        Bookmarks.ReadStep([&](TSourceReader& r) {
            r.HotListFile.OpenBuffer(data);
            r.ParseHotListLevel(&Menu);
            r.HotListFile.Close();
        });
    }
    std::string Tree() const { return Dump(Menu); }

    TBookmarks Bookmarks{nullptr};
    TLabel Status{nullptr};
    TEdit Current{nullptr};
    TMenuItem Menu;
    TUpdateLog StatusLog, CurrentLog;
    int Changes = 0;
    std::function<void(const std::string&)> OnCurrentChange;  // may throw, as a host may
};

// Joins lines with CR LF, the line end of the bookmark files.
inline std::string CrLf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace readertest
