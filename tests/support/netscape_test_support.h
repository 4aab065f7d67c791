// Test bed for the reader tests: reader steps run over a TBookmarks' options and its recording
// host controls into a tree, and a stable text form of a tree.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "bookmarks/SourceReader.h"
#include "controls/Bookmarks.h"
#include "framework/Controls.h"

namespace readertest {

// Records the caption of a control each time it is asked to paint at once.
class TUpdateLog : public TControlPeer {
public:
    void Changed(TControl&) override {}
    void Update(TControl& control) override { Updates.push_back(control.Caption()); }
    std::vector<std::string> Updates;
};

// One line per node, indented two blanks per level: caption, then " #picture" when it has one,
// then " -> address" when it has one.
inline std::string Dump(const TBookmarkNode& root) {
    std::string out;
    ForEachNode(root, [&](const TBookmarkNode& item, int depth) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += item.Caption();
        if (item.Picture != -1) out += " #" + std::to_string(item.Picture);
        if (!item.Address().empty()) out += " -> " + std::string(item.Address());
        if (!item.Enabled) out += " (greyed)";
        out += '\n';
    });
    return out;
}

inline size_t CountItems(const TBookmarkNode& root) {
    size_t n = 0;
    ForEachNode(root, [&](const TBookmarkNode&, int) { ++n; });
    return n;
}

struct TNoProgress final : TProgressSink {
    void SourceBegins(TProgressKey, const std::string&) override {}
    void EntryRead(std::string_view) override {}
};

// The progress of a step, to the component's host controls as a load without a sink sends it.
using THostSignals = TBookmarks::THostProgress;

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
        Bookmarks.SetMenu(&MenuItems);  // not enabled: nothing is read
        Bookmarks.NetscapeFolderImage = 1;
        Bookmarks.NetscapeLinkImage = 2;
        Bookmarks.OperaFolderImage = 4;
        Bookmarks.OperaLinkImage = 6;
    }
    ~THarness() {
        Status.Peer = nullptr;
        Current.Peer = nullptr;
    }

    // Runs one reader step over the component's options, inputs and progress (its sink, else
    // its host controls), into Menu, as a load runs them all: what it reads and misses is added
    // to Outcome. EReadStopped passes on.
    void Step(const std::function<void(TSourceReader&)>& step) {
        const TReadOptions options = StepOptions();
        Builder.StopFlag = StopFlag;
        TSourceReader reader(options, Bookmarks.InputsOrSystem(), Builder,
                             Bookmarks.Progress ? *Bookmarks.Progress : HostSignals);
        try {
            step(reader);
        } catch (...) {
            Take(reader.Outcome);
            throw;
        }
        Take(reader.Outcome);
    }
    void Take(const TReadOutcome& read) {
        Outcome.Spots.insert(Outcome.Spots.end(), read.Spots.begin(), read.Spots.end());
        Outcome.Incomplete = Outcome.Incomplete || read.Incomplete;
        Outcome.Missing = Outcome.Missing || read.Missing;
        Outcome.MissingStores.insert(Outcome.MissingStores.end(), read.MissingStores.begin(), read.MissingStores.end());
        Outcome.MissingUnnamed = Outcome.MissingUnnamed || read.MissingUnnamed;
    }
    // What a step or a load is told besides the component's options, as a live reload tells its
    // reads: the caches that keep what a store gave last, and a stop flag. Not owned.
    firefox::TPlacesCache* PlacesCache = nullptr;
    chromium::TBookmarksCache* ChromiumCache = nullptr;
    const std::atomic<bool>* StopFlag = nullptr;
    TReadOptions StepOptions() const {
        TReadOptions options = Bookmarks.Options();
        options.PlacesCache = PlacesCache;
        options.ChromiumCache = ChromiumCache;
        return options;
    }
    // Every source, read as a load reads them (the menu's metrics from the inputs) with the
    // caches and stop flag above, and handed to the component: Loaded() shows it, Outcome says
    // what it read and missed.
    void Load() {
        TReadOptions options = StepOptions();
        const TReadInputs& inputs = Bookmarks.InputsOrSystem();
        options.MaxMenuItems = TBookmarks::MaxMenuItemsFor(inputs.MenuRowHeight(), inputs.FullScreenClientHeight());
        TTreeBuilder builder;
        builder.StopFlag = StopFlag;
        Outcome = ReadAll(options, inputs, builder, Bookmarks.Progress ? *Bookmarks.Progress : HostSignals);
        Bookmarks.Adopt(builder.Take(), Outcome.Spots);
    }
    // Runs ParseNetscapeLevel on 'data' into Menu.
    void ParseNetscape(const std::string& data) {
        Step([&](TSourceReader& r) {
            r.BookmarkFile.OpenBuffer(data);
            r.ParseNetscapeLevel(&Menu);
            r.BookmarkFile.Close();
        });
    }
    // Runs ParseHotListLevel on 'data' into Menu.
    void ParseHotList(const std::string& data) {
        Step([&](TSourceReader& r) {
            r.HotListFile.OpenBuffer(data);
            r.ParseHotListLevel(&Menu);
            r.HotListFile.Close();
        });
    }
    std::string Tree() const { return Dump(Menu); }
    // The tree the component shows: what its last Reload read, or what it took over.
    const TBookmarkNode& Loaded() const { return Bookmarks.Tree().Root(); }
    // The site icons and figures of what the steps read.
    const TSiteIconTable& Icons() const { return Builder.Tree().SiteIcons(); }
    const TLinkFigures& Figures() const { return Builder.Tree().Figures(); }
    // Hands what the steps read to the component, as a live reload does, and gives the menu
    // that shows it; Menu stays the root of that tree, which the component now owns.
    TMenuItem& Show() {
        Bookmarks.Adopt(Builder.Take(), Outcome.Spots);
        return MenuItems;
    }

    TBookmarks Bookmarks{nullptr};
    TLabel Status{nullptr};
    TEdit Current{nullptr};
    TMenuItem MenuItems;  // the component's menu, for a whole Reload
    THostSignals HostSignals{Bookmarks};
    TTreeBuilder Builder;
    TBookmarkNode& Menu = *Builder.Root;  // where the steps read to
    TReadOutcome Outcome;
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
