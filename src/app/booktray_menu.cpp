// Main window: the tray menu with its pictures and link catalogue, and the menu's commands.
#include <cstdint>
#include <cstdio>

#include "app/booktray.h"
#include "bookmarks/Catalogue.h"
#include "app/close.h"
#include "app/start_with_windows.h"
#include "controls/BookmarkMenu.h"
#include "controls/Bookmarks.h"
#include "controls/LiveReader.h"
#include "controls/LinkOpener.h"
#include "controls/RUrllabel.h"
#include "bookmarks/WebAddress.h"
#include "framework/Application.h"
#include "framework/ImageList.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#include "platform/platform.h"
#include "platform/resource_names.h"
#include "platform/shortcuts.h"

namespace {
constexpr TColor kStripTransparent = RGBColor(255, 0, 255);

TMenuItem* AddItem(TMenuItem* parent, const char* name, const std::string& caption, int image,
                   TNotifyEvent onClick = nullptr) {
    auto* item = new TMenuItem(nullptr);
    item->SetName(name);
    item->Caption = caption;
    item->ImageIndex = image;
    item->OnClick = std::move(onClick);
    parent->Add(item);
    return item;
}

void AddLine(TMenuItem* parent) { AddItem(parent, "", "-", -1); }

// The information dialog: OK alone, or OK and Cancel; closing it otherwise counts as Cancel.
int ShowInformation(const std::string& text, bool withCancel) {
    unsigned buttons = withCancel ? platform::MbOkCancel : platform::MbOk;
    return platform::ShowMessageBox(text, "Information",
                                    buttons | platform::MbIconInformation | platform::MbTaskModal);
}

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

void TForm1::CreateTrayMenu() {
    BookMarkImageList = new TImageList(this);
    BookMarkImageList->SetName("BookMarkImageList");
    BookMarkImageList->AddBitmapResource({platform::resources::kBookmarkStrip, platform::resources::kBookmarkStrip32},
                                         kStripTransparent);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    PopupMenu1->Images = BookMarkImageList;
    PopupMenu1->SiteIcons = &Bookmarks1->SiteIcons();
    PopupMenu1->OnPopup = [this](TObject* s) { PopupMenu1Popup(s); };

    TMenuItem* top = PopupMenu1->Items();
    About1 = AddItem(top, "About1", "(&About...)", 7, [this](TObject* s) { About1Click(s); });
    AddLine(top);
    Existing1 = AddItem(top, "Existing1", "Existing &Bookmarks", 3);
    Find1 = AddItem(top, "Find1", kFind1Caption, 14, [this](TObject* s) { Find1Click(s); });
    LinkDatabase1 = AddItem(top, "LinkDatabase1", "&Popular Web Sites", 3);
    AddLine(top);
    RefreshLinks1 = AddItem(top, "RefreshLinks1", "&Refresh Links", 11,
                            [this](TObject* s) { RefreshLinks1Click(s); });
    AddLine(top);
    Help1 = AddItem(top, "Help1", "Quorvel &Help", 10, [this](TObject* s) { Help1Click(s); });
    AddLine(top);
    Clock1 = AddItem(top, "Clock1", "&Clock", 9);
    AddLine(top);
    // With Close, what the program itself does; no picture, so that its check mark shows.
    StartWithWindows1 = AddItem(top, "StartWithWindows1", "Start with &Windows", -1,
                                [this](TObject* s) { StartWithWindows1Click(s); });
    Close1 = AddItem(top, "Close1", "&Close", 8, [this](TObject* s) { Close1Click(s); });

    // A category keeps its description in its hint, where nothing displays it; its entries are
    // the catalogue tree's.
    const TBookmarkNode* categoryNode = Catalogue.Root().First()->First();
    for (const TCatalogueCategory& category : LinkCatalogue()) {
        TMenuItem* sub = AddItem(LinkDatabase1, "", category.Caption, 1);
        sub->Hint = category.Hint;
        ShowBookmarkTree(*sub, *categoryNode, &CatalogueClick);
        categoryNode = categoryNode->Next();
    }

    Bookmarks1->SetMenu(Existing1);
    Bookmarks1->OnURL = [this](TObject* s, std::string c, std::string u) { Bookmarks1URL(s, c, u); };
    // A load's History scores come after it: the search ranks by them from then on.
    Bookmarks1->OnLateScores = [this] { RescoreFindIndex(); };
}

void TForm1::AppendMenuIcons() {
    for (const char* name : platform::resources::kMenuIcons) BookMarkImageList->AddIcon(name);
    using namespace platform::resources;
    BookMarkImageList->AddBitmapResource({kBrowserStrip, kBrowserStrip32}, kStripTransparent);  // 12 and 13
    BookMarkImageList->AddBitmapResource({kFindStrip, kFindStrip32}, kStripTransparent);        // 14 and 15
}

void TForm1::PopupMenu1Popup(TObject*) {
    platform::LocalTime t = platform::Now();
    std::string time = platform::TimeSeparator(), date = platform::DateSeparator();
    Clock1->Caption = TwoDigits(t.hour) + time + TwoDigits(t.minute) + " " + TwoDigits(t.month) +
                      date + TwoDigits(t.day) + date + std::to_string(t.year);
    SettingsFile->WriteBool(kSectionApplication, kKeyLoaded, true);
    // Read each time: the user may have added or removed the shortcut meanwhile.
    PopupMenu1->SetChecked(StartWithWindows1, StartsWithWindows(platform::StartupFolder(), platform::ProgramFile()));
}

bool TForm1::OpenLink(TLink link) {
    if (!OwnBrowser) link.Origin.reset();
    if (TLinkOpener(*GoToWeb1).Open(link) == TLinkRoad::Refused) {
        ShowInformation(NotWebAddressMessage(link.Address), false);
        return false;
    }
    // A splash still on screen opens the last link from its product label, until the next About.
    RUrllabel1->SetURL(link.Address);
    return true;
}

void TForm1::Bookmarks1URL(TObject*, std::string Caption, std::string URL) {
    const TBrowserOrigin* origin = Bookmarks1->ChosenOrigin();
    TLink link{std::move(Caption), std::move(URL), origin ? std::optional<TBrowserOrigin>(*origin) : std::nullopt};
    if (OpenLink(link)) RecordPick({}, link.Address);
}

void TForm1::LinkClick(TObject* Sender) {
    const TBookmarkNode* node = BookmarkNodeOf(Sender);
    if (!node) return;
    const TLink link = LinkOf(Catalogue, *node);
    if (OpenLink(link)) RecordPick({}, link.Address);
}

void TForm1::RefreshLinks1Click(TObject*) {
    CursorGuard busy;
    // Counts come from the settings file unchecked; seven of them must not overflow the sum.
    std::int64_t total = std::int64_t{NavigatorMarks} + CommunicatorMarks + ExplorerMarks + OperaMarks +
                         ChromiumMarks + FirefoxMarks + ExportedMarks;
    std::string text = "There are " + std::to_string(total) + " bookmarks. This\n\rmay take 10-20 seconds.";
    if (ShowInformation(text, true) != platform::IdOk) return;
    {
        // A live read under way ends first; none starts until this one is done.
        std::unique_lock<std::mutex> paused;
        if (LiveReader) paused = LiveReader->Pause();
        ForgetFindIndex();
        try {
            Bookmarks1->Reload();
        } catch (...) {
            RebuildFindIndex();  // a load cut short has replaced items all the same
            throw;
        }
    }
    RebuildFindIndex();
    if (LiveReader) LiveReader->Watch();
    Application->ShowMessageBox("Bookmarks reloaded successfully.", platform::MbOk);
}

void TForm1::Help1Click(TObject*) {
    Application->HelpFile = ExePath() + "quorvel.HLP";
    platform::WinHelp(Application->HelpFile, platform::HelpFinder, 0);
}

void TForm1::StartWithWindows1Click(TObject*) {
    SwitchStartWithWindows(platform::StartupFolder(), platform::ProgramFile());
}

void TForm1::Close1Click(TObject*) {
    auto dialog = std::make_unique<TCloseForm>(nullptr);
    if (dialog->ShowModal() == mrOk && dialog->ClearFromTray()) Close();
    else Hide();
}

void TForm1::antTaskbarIcon1DblClick(TObject*) { ShowInformation("Right click to activate.", false); }
