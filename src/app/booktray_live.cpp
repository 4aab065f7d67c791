// Main window: the live reload's user-interface half. The worker reads; this side takes the
// finished tree over in one step when no menu is in use, with the counts a start-up load would
// leave, silently.
#include <memory>
#include <vector>

#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "bookmarks/FindIndex.h"
#include "controls/LiveReader.h"
#include "framework/Controls.h"
#include "framework/FindWindow.h"
#include "framework/MenuUse.h"
#include "framework/Menus.h"

namespace {
// Same items in the same order: captions, addresses, pictures and origins.
bool SameTree(const TMenuItem& a, const TMenuItem& b) {
    struct Frame { const TMenuItem* a; const TMenuItem* b; int next; };
    std::vector<Frame> stack{{&a, &b, 0}};
    if (a.Count() != b.Count()) return false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.a->Count()) {
            stack.pop_back();
            continue;
        }
        const TMenuItem& x = *f.a->Items(f.next);
        const TMenuItem& y = *f.b->Items(f.next);
        ++f.next;
        if (x.Count() != y.Count() || x.ImageIndex != y.ImageIndex || x.Tag != y.Tag ||
            x.Caption != y.Caption || x.Hint != y.Hint)
            return false;
        if (x.Count() > 0) stack.push_back({&x, &y, 0});
    }
    return true;
}
}  // namespace

void TForm1::StartLiveReload() {
    if (!LiveReload || LiveReader) return;
    LiveReader = std::make_unique<TLiveReader>(
        *Bookmarks1, kEdit1DesignText, [this](std::shared_ptr<TLiveResult> r) { LiveReloadDone(std::move(r)); },
        TLiveTimes{LiveQuiet});
    LiveReader->Watch();
}

void TForm1::LiveReloadDone(std::shared_ptr<TLiveResult> result) {
    // Posted work catches its own errors: a tree that cannot be taken over leaves the menu in use.
    try {
        WhenMenuFree([this, result] {
            try {
                ApplyLiveReload(*result);
            } catch (...) {
            }
        });
    } catch (...) {
    }
}

void TForm1::ApplyLiveReload(TLiveResult& result) {
    // A Refresh since the read began has the newer tree already.
    if (!LiveReader || !LiveReader->IsCurrent(result)) return;
    if (result.origins == Bookmarks1->Origins() && SameTree(*Existing1, result.root)) {
        // The same bookmarks with other figures: the search takes them, the menu stays, and so
        // does the index of its links unless their tags, which its keys hold, are others.
        if (result.figures == Bookmarks1->Figures()) return;
        if (result.figures.Tags == Bookmarks1->Figures().Tags) {
            Bookmarks1->AdoptFigures(std::move(result.figures));
            RescoreFindIndex();
            return;
        }
        ForgetFindIndex();
        Bookmarks1->AdoptFigures(std::move(result.figures));
        RebuildFindIndexOrNone();
        return;
    }
    try {
        TakeLiveCounts(result.tally);
    } catch (const std::exception&) {
        return;  // the menu in use stays, and nothing is shown; the next change tries again
    }
    ForgetFindIndex();
    Bookmarks1->Adopt(result.root, std::move(result.arena), std::move(result.origins), std::move(result.spots),
                      std::move(result.icons), std::move(result.figures));
    RebuildFindIndexOrNone();
}

void TForm1::RebuildFindIndexOrNone() {
    try {
        RebuildFindIndex();
    } catch (...) {
        // Find lists nothing until the next load.
        FindIndex1->Clear();
        FindWindow1->SourceChanged();
    }
}
