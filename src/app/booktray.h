// The main window TForm1: splash and about box, owner of every component of the running program.
// Its handlers are split by role: booktray.cpp (creation, settings, load sequence, splash),
// booktray_progress.cpp (load progress), booktray_menu.cpp (tray menu, catalogue, commands),
// booktray_live.cpp (live reload), booktray_find.cpp (the find window and its hot key).
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bookmarks/Catalogue.h"
#include "bookmarks/BookmarkTree.h"
#include "bookmarks/Link.h"
#include "bookmarks/ProgressSink.h"
#include "controls/SourceSettings.h"
#include "framework/Forms.h"
#include "framework/IniFile.h"
#include "platform/handles.h"

class TBookmarks;
class TantTaskbarIcon;
class TRUrllabel;
class TGoToWeb;
class TPopupMenu;
class TMenuItem;
class TImageList;
class TPanel;
class TImage;
class TLabel;
class TEdit;
class TProgressBar;
class TTimer;
class TLiveReader;
class TStoreRows;
class TProgressTally;
class TFindWindow;
class TBookmarkSearch;
class TPicks;
struct TBrowserOrigin;
struct TLiveResult;

class TForm1 : public TForm, public TProgressSink {
public:
    explicit TForm1(TComponent* AOwner);
    ~TForm1() override;

    // ---- Components (owned by the form) ----
    TBookmarks* Bookmarks1 = nullptr;
    TantTaskbarIcon* antTaskbarIcon1 = nullptr;
    TGoToWeb* GoToWeb1 = nullptr;
    TTimer* Timer1 = nullptr;
    // Splash controls.
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label5 = nullptr;
    TRUrllabel* RUrllabel1 = nullptr;
    TLabel* Label3 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TRUrllabel* RUrllabel2 = nullptr;
    TLabel* bmLabel = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TEdit* Edit1 = nullptr;
    // Tray menu.
    TPopupMenu* PopupMenu1 = nullptr;
    TImageList* BookMarkImageList = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* Existing1 = nullptr;
    TMenuItem* Find1 = nullptr;
    TMenuItem* LinkDatabase1 = nullptr;
    TMenuItem* RefreshLinks1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Clock1 = nullptr;
    TMenuItem* StartWithWindows1 = nullptr;  // checked while a shortcut in Startup starts this program
    TMenuItem* Close1 = nullptr;

    // ---- Settings file state ----
    std::unique_ptr<TIniFile> SettingsFile;
    int NavigatorMarks = 0;
    int CommunicatorMarks = 0;
    int ExplorerMarks = 0;
    int OperaMarks = 0;
    int ChromiumMarks = 0;
    int FirefoxMarks = 0;
    int ExportedMarks = 0;
    // A link read from a browser's profile opens in that browser and profile ("Options",
    // "OwnBrowser"; missing: true).
    bool OwnBrowser = true;
    // The menu follows changes of what the last load read ("Options", "LiveReload"; missing:
    // true). Read at creation; the watching starts after the load sequence.
    bool LiveReload = true;
    // The live reload's quiet time after a change, taken when the watching starts; shorter in
    // tests only.
    std::chrono::milliseconds LiveQuiet{1000};
    std::unique_ptr<TLiveReader> LiveReader;
    // The links opened through the program rank first the next time ("Options", "Learn";
    // missing: true). Off, no pick is kept and the picks file is removed.
    bool Learn = true;
    std::unique_ptr<TPicks> Picks;
    // Read at creation: the picks file, or with Learn off its removal.
    void LoadPicks();
    // A link opened for 'query' ("" from the menu): remembered, the file written again and the
    // search told. Nothing when Learn is off.
    void RecordPick(const std::string& query, const std::string& url);
    // The stores the "Stores" section names, read at creation: the links' origins point at their
    // rows for the program's life.
    std::unique_ptr<TStoreRows> StoreRows;
    // The key that opens and closes the find window ("Options", "FindHotKey"; missing:
    // "Ctrl+Alt+B"; empty: none). Registered at creation; 0 when none could be.
    platform::WindowRef FindHotKey = 0;

    // ---- Handlers: creation, load sequence, splash (booktray.cpp) ----
    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void HideClick(TObject* Sender);
    void About1Click(TObject* Sender);
    void RUrllabel1MouseEnter(TObject* Sender);
    void RUrllabel1MouseLeave(TObject* Sender);
    void RUrllabel2MouseEnter(TObject* Sender);
    void RUrllabel2MouseLeave(TObject* Sender);
    // The shell started again and took the tray icon with it: a shown icon is added again.
    void TaskbarCreated(TObject* Sender);
    platform::WindowRef ShellWatch = 0;  // hidden window that hears the shell's announcement

    // ---- Load progress (booktray_progress.cpp) ----
    void Edit1Change(TObject* Sender);
    // The bookmark component's progress signals: a source's status text goes to bmLabel, each
    // entry's caption to Edit1, whose real changes run Edit1Change.
    void SourceBegins(TProgressKey source, const std::string& status) override;
    void EntryRead(std::string_view caption) override;
    // Puts a status on bmLabel: the progress changes made while it shows count for its source.
    void ShowStatus(const TProgressStatus& status);
    // A source's count, one of the six above.
    int& Marks(TProgressKey source);
    // The counts and keys a start-up load would leave after the progress changes of a live
    // reload: each key written once, and only when its value changes. On a failed write the
    // counts are put back and the error raised.
    void TakeLiveCounts(const TProgressTally& tally);

    // ---- Live reload (booktray_live.cpp) ----
    void StartLiveReload();
    // A live reload's tree, taken over when no menu is in use (else right after).
    void LiveReloadDone(std::shared_ptr<TLiveResult> result);
    void ApplyLiveReload(TLiveResult& result);

    // ---- Find window (booktray_find.cpp) ----
    TFindWindow* FindWindow1 = nullptr;
    // Every link of "Existing &Bookmarks" and "&Popular Web Sites", the window's source.
    std::unique_ptr<TBookmarkSearch> FindSearch1;
    void CreateFindWindow();
    // Reads the key from the settings file and registers it; the menu entry shows it when it is.
    void RegisterFindHotKey();
    void FindHotKeyPress();
    void Find1Click(TObject* Sender);
    void FindWindow1Open(TObject* Sender, std::uint32_t entry);
    // Around a replacement of "Existing &Bookmarks": the index lets go of the items before,
    // and is built again after, with an open window's rows.
    void ForgetFindIndex();
    // The figures changed over the same tree: only the index's ranks are made again.
    void RescoreFindIndex();
    void RebuildFindIndex();
    // RebuildFindIndex, or an empty index when it fails: one half built never serves.
    void RebuildFindIndexOrNone();

    // ---- Tray menu and commands (booktray_menu.cpp) ----
    void CreateTrayMenu();        // PopupMenu1, its items and the catalogue
    void AppendMenuIcons();       // FormCreate's first step: icons 7 to 11 of the picture list
    void PopupMenu1Popup(TObject* Sender);
    void Bookmarks1URL(TObject* Sender, std::string Caption, std::string URL);
    // The opening shared by bookmarks, catalogue entries and the find window's rows: the link
    // opens in its own browser and profile unless OwnBrowser is off; a refused address is
    // shown. True when a road took it.
    bool OpenLink(TLink link);
    // The catalogue's entries, which its menu items refer to, and the click they share.
    TBookmarkTree Catalogue = CatalogueTree();
    TNotifyEvent CatalogueClick = [this](TObject* s) { LinkClick(s); };
    void LinkClick(TObject* Sender);
    void RefreshLinks1Click(TObject* Sender);
    void Help1Click(TObject* Sender);
    void StartWithWindows1Click(TObject* Sender);
    void Close1Click(TObject* Sender);
    void antTaskbarIcon1DblClick(TObject* Sender);

    std::string ExePath() const;

private:
    bool FLoadSequenceDone = false;  // the load sequence runs at the first activation only
    TProgressStatus FStatus;         // what bmLabel shows
};

extern TForm1* Form1;

// The status label's text at the previous progress change. Program-wide, empty at start and
// never cleared, so it carries over from one load to the next.
extern std::string LastStatus;

// Settings file section and key names (the sources' own in controls/SourceSettings.h).
inline constexpr const char* kSectionBookmarks = "Bookmarks";
inline constexpr const char* kSectionApplication = "Application";
inline constexpr const char* kKeyLoaded = "Loaded";
// The find window's menu entry; its hot key follows after a tab.
inline constexpr const char* kFind1Caption = "&Find Bookmark...";
// The hidden edit's text before the first load; a live reload counts from it as that load did.
inline constexpr const char* kEdit1DesignText = "used to track changes in bookmarks while loading";
