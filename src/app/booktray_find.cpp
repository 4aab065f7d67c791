// Main window: the find window over every link of the menu, its hot key and its menu entry, the
// browsers' keywords it offers, and the picks that teach it what the user uses.
#include <new>
#include <optional>

#include "app/booktray.h"
#include "controls/BookmarkSearch.h"
#include "controls/Bookmarks.h"
#include "bookmarks/FindIndex.h"
#include "bookmarks/Keywords.h"
#include "bookmarks/NormalizedQuery.h"
#include "bookmarks/Picks.h"
#include "framework/Application.h"
#include "framework/FindWindow.h"
#include "framework/HotKeyText.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#include "platform/hotkey.h"
#include "platform/kept_files.h"


void TForm1::CreateFindWindow() {
    FindSearch1 = std::make_unique<TBookmarkSearch>(*Bookmarks1, Catalogue);
    FindSearch1->HistoryImage = 15;
    FindSearch1->OnHistoryChanging = [this] { FindWindow1->SourceChanging(); };
    FindSearch1->OnHistoryChanged = [this] { FindWindow1->SourceChanged(); };
    FindWindow1 = new TFindWindow(this);
    FindWindow1->SetName("FindWindow1");
    FindWindow1->Source = FindSearch1.get();
    FindWindow1->Images = BookMarkImageList;
    FindWindow1->SiteIcons = &Bookmarks1->SiteIcons();
    FindWindow1->OnOpen = [this](TObject* s, std::uint32_t entry) { FindWindow1Open(s, entry); };
}

void TForm1::RegisterFindHotKey() {
    // A key that cannot be read or that another program holds leaves the program without one,
    // silently: the menu entry still opens the window.
    const std::optional<platform::HotKey> key =
        ParseHotKey(SettingsFile->ReadString(kSectionOptions, "FindHotKey", "Ctrl+Alt+B"));
    if (!key) return;
    FindHotKey = platform::RegisterGlobalHotKey(*key, [this] { Application->Guard([this] { FindHotKeyPress(); }); });
    if (FindHotKey) Find1->Caption = std::string(kFind1Caption) + "\t" + HotKeyText(*key);
}

void TForm1::FindHotKeyPress() {
    // Pages visited long ago are read again; the list follows when they come.
    if (!FindWindow1->IsOpen()) Bookmarks1->RefreshHistory();
    FindWindow1->Toggle();
}

void TForm1::Find1Click(TObject*) {
    Bookmarks1->RefreshHistory();
    FindWindow1->Open();
}

void TForm1::FindWindow1Open(TObject*, std::uint32_t entry) {
    const std::string& query = FindWindow1->ChosenQuery();
    TLink link = FindSearch1->Link(entry, query);
    if (FindSearch1->Kind(entry) == TBookmarkSearch::TKind::Keyword) {
        OpenLink(std::move(link));
        return;
    }
    // Opened after the window has finished its own steps, as a menu command runs; the link goes
    // as a value, since a reload may replace the tree first.
    platform::Post([this, query, link = std::move(link)] {
        Application->Guard([&] {
            if (OpenLink(link)) RecordPick(query, link.Address);
        });
    });
}

void TForm1::ForgetFindIndex() {
    FindWindow1->SourceChanging();
    FindSearch1->Forget();
}

void TForm1::RebuildFindIndex() {
    FindSearch1->Build(Learn ? Picks.get() : nullptr, SecondsNow());
    FindWindow1->SourceChanged();
}

void TForm1::RescoreFindIndex() {
    if (!FindSearch1 || !FindWindow1) return;
    FindWindow1->SourceChanging();
    try {
        FindSearch1->Rescore();
    } catch (const std::bad_alloc&) {
        // No ranks to be had: the matches keep menu order within their classes.
    }
    FindWindow1->SourceChanged();
}

void TForm1::LoadPicks() {
    Picks = std::make_unique<TPicks>();
    const std::string path = PicksFilePath(false);
    if (Learn) Picks->Load(path, SecondsNow());
    else if (!path.empty()) platform::RemoveFile(path);
}

void TForm1::RecordPick(const std::string& query, const std::string& url) {
    if (!Learn || !Picks) return;
    const std::int64_t now = SecondsNow();
    if (!Picks->Record(query, url, now)) return;
    // A file that cannot be written loses the pick for the next start only; what another copy
    // of the program saved meanwhile is taken in, to rank here too.
    Picks->Save(PicksFilePath(true), now);
    FindSearch1->UsePicks(Picks.get(), now);
}
