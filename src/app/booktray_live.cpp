// Main window: the live reload's user-interface half. The worker reads; this side takes the
// finished tree over in one step when no menu is in use, with the counts a start-up load would
// leave, silently.
#include <memory>
#include <vector>

#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "controls/BookmarkSearch.h"
#include "controls/LiveReader.h"
#include "framework/Controls.h"
#include "framework/FindWindow.h"
#include "framework/MenuUse.h"
#include "framework/Menus.h"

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
    TLinkFigures& figures = result.tree.Figures();
    if (result.tree.Origins() == Bookmarks1->Tree().Origins() && SameTree(Bookmarks1->Tree().Root(), result.tree.Root())) {
        // The same bookmarks with other figures: the search takes them, the menu stays, and so
        // does the index of its links unless their tags, which its keys hold, are others.
        if (figures == Bookmarks1->Figures()) return;
        if (figures.Tags == Bookmarks1->Figures().Tags) {
            Bookmarks1->AdoptFigures(std::move(figures));
            RescoreFindIndex();
            return;
        }
        ForgetFindIndex();
        Bookmarks1->AdoptFigures(std::move(figures));
        RebuildFindIndexOrNone();
        return;
    }
    try {
        TakeLiveCounts(result.tally);
    } catch (const std::exception&) {
        return;  // the menu in use stays, and nothing is shown; the next change tries again
    }
    ForgetFindIndex();
    Bookmarks1->Adopt(std::move(result.tree), std::move(result.spots));
    RebuildFindIndexOrNone();
}

void TForm1::RebuildFindIndexOrNone() {
    try {
        RebuildFindIndex();
    } catch (...) {
        // Find lists nothing until the next load.
        FindSearch1->Forget();
        FindWindow1->SourceChanged();
    }
}
