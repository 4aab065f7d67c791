// Main window: its layout, creation, the load sequence at the first activation, the splash and
// about display, and destruction.
#include "app/booktray.h"

#include <exception>

#include "app/guiutils.h"
#include "app/sitelinks.h"
#include "controls/Bookmarks.h"
#include "controls/BookmarkSearch.h"
#include "controls/LiveReader.h"
#include "controls/SourceSettings.h"
#include "bookmarks/StoreEntries.h"
#include "controls/GoToWeb.h"
#include "bookmarks/Picks.h"
#include "bookmarks/OwnBrowser.h"
#include "controls/RUrllabel.h"
#include "controls/antTaskbarIcon.h"
#include "framework/Application.h"
#include "framework/ComCtrls.h"
#include "framework/ExtCtrls.h"
#include "framework/FindWindow.h"
#include "framework/Jpeg.h"
#include "framework/PictureSize.h"
#include "platform/dpi.h"
#include "platform/hotkey.h"
#include "platform/platform.h"
#include "platform/resource_names.h"
#include "platform/shell_restart.h"

TForm1* Form1 = nullptr;

namespace {
constexpr const char* kCaptionText =
    "System Tray Access to Internet Explorer Favorites, Netscape Bookmarks, and Opera Hotlist Items";
constexpr const char* kProductHover = "Go to the Quorvel web page";
constexpr const char* kReviewCaption = "from ZDNet";
constexpr const char* kReviewHover = "Read ZDNet's review";
constexpr const char* kCopyright = "Copyright \xA9 2026 the Quorvel authors";
constexpr unsigned kSplashInterval = 3000;
constexpr unsigned kAboutInterval = 15000;

template <class T>
T* Place(TForm1* form, TControl* parent, const char* name, int left, int top, int width = 0,
         int height = 0) {
    T* c = new T(form);
    c->SetName(name);
    c->SetBounds(left, top, width, height);
    c->SetParent(parent);
    return c;
}

// The two caption labels: one white, one maroon a pixel to its left, drawn after it.
TLabel* CaptionLabel(TForm1* form, TControl* parent, const char* name, int left, TColor color) {
    auto* label = Place<TLabel>(form, parent, name, left, 41, 275, 26);
    label->AutoSize = false;
    label->WordWrap = true;
    label->Transparent = true;
    label->Alignment = TLabel::TAlignment::taCenter;
    label->Font().Color = color;
    label->SetCaption(kCaptionText);
    label->OnClick = [form](TObject* s) { form->HideClick(s); };
    return label;
}
}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    SetName("Form1");
    IsMainForm = true;
    SetCaption("Quorvel");
    BorderStyle = TBorderStyle::bsNone;
    ClientWidth = 347;
    ClientHeight = 217;
    SetBounds(0, 0, ClientWidth, ClientHeight);
    CenteredOnScreen = true;
    ShowHint = true;
    Hint = "Netscape, Explorer and, Opera Bookmarks";

    Panel1 = Place<TPanel>(this, this, "Panel1", 0, 0, 347, 217);
    Panel1->BevelOuter = TBevelCut::bvLowered;
    Panel1->BevelInner = TBevelCut::bvRaised;
    Panel1->Color = RGBColor(240, 240, 255);

    // Children in drawing order, from the back.
    Image1 = Place<TImage>(this, Panel1, "Image1", 2, 2, 343, 213);
    Image1->Center = true;
    Image1->OnClick = [this](TObject* s) { HideClick(s); };

    Label5 = CaptionLabel(this, Panel1, "Label5", 36, clWhite);

    RUrllabel1 = Place<TRUrllabel>(this, Panel1, "RUrllabel1", 118, 144);
    RUrllabel1->Transparent = true;
    RUrllabel1->UrlType = TUrlType::Custom;
    RUrllabel1->CustomUrlType = "";
    RUrllabel1->SetURL(kProductPage);
    RUrllabel1->Hint = std::string("Click here to go to ") + kProductDomain;
    RUrllabel1->SetCaption(kProductSite);
    RUrllabel1->OnMouseEnter = [this](TObject* s) { RUrllabel1MouseEnter(s); };
    RUrllabel1->OnMouseLeave = [this](TObject* s) { RUrllabel1MouseLeave(s); };
    // The splash's pages go the one road every link takes.
    RUrllabel1->OnOpen = [this](TObject*, const std::string& target) { OpenLink({RUrllabel1->Caption(), target, {}}); };

    Label3 = CaptionLabel(this, Panel1, "Label3", 35, clMaroon);

    Image2 = Place<TImage>(this, Panel1, "Image2", 4, 4, 343, 33);

    Image3 = Place<TImage>(this, Panel1, "Image3", 6, 174, 60, 12);
    try {
        Image3->Picture().LoadFromResource(platform::resources::kStars);
    } catch (const EInvalidGraphic&) {
        // Only a backend without the program's resources lacks it; the window shows without.
    }

    RUrllabel2 = Place<TRUrllabel>(this, Panel1, "RUrllabel2", 71, 174);
    RUrllabel2->Transparent = true;
    RUrllabel2->UrlType = TUrlType::Http;
    RUrllabel2->SetURL(kReviewPage);
    RUrllabel2->Hint = std::string("Click here to go to ") + kReviewDomain;
    RUrllabel2->SetCaption(kReviewCaption);
    RUrllabel2->OnMouseEnter = [this](TObject* s) { RUrllabel2MouseEnter(s); };
    RUrllabel2->OnMouseLeave = [this](TObject* s) { RUrllabel2MouseLeave(s); };
    RUrllabel2->OnOpen = [this](TObject*, const std::string& target) { OpenLink({RUrllabel2->Caption(), target, {}}); };

    bmLabel = Place<TLabel>(this, Panel1, "bmLabel", 6, 200);
    bmLabel->Transparent = true;
    bmLabel->ShowAccelChar = false;
    ShowStatus({{}, "Loading Bookmarks..."});
    bmLabel->Hide();

    ProgressBar1 = Place<TProgressBar>(this, Panel1, "ProgressBar1", 114, 202, 223, 10);
    ProgressBar1->SetRange(0, 100);
    ProgressBar1->SetStep(1);
    ProgressBar1->Hide();

    Edit1 = Place<TEdit>(this, Panel1, "Edit1", 0, 0, 121, 21);
    Edit1->Hide();
    Edit1->SetEnabled(false);
    Edit1->SetText(kEdit1DesignText);
    Edit1->OnChange = [this](TObject* s) { Edit1Change(s); };

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetEnabled(false);
    Timer1->SetInterval(kSplashInterval);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

    GoToWeb1 = new TGoToWeb(this);
    GoToWeb1->SetName("GoToWeb1");
    GoToWeb1->BrowserState = gwNormal;

    Bookmarks1 = new TBookmarks(this);
    Bookmarks1->SetName("Bookmarks1");
    Bookmarks1->Status = bmLabel;
    Bookmarks1->Current = Edit1;
    Bookmarks1->Progress = this;  // the signals come here with their source, then go to the controls
    // The icons stored for the size the menus are drawn at on the main screen.
    Bookmarks1->SiteIconSize = MenuPictureSize(platform::SystemDpi());

    CreateTrayMenu();
    CreateFindWindow();

    antTaskbarIcon1 = new TantTaskbarIcon(this);
    antTaskbarIcon1->SetName("antTaskbarIcon1");
    {
        TIcon icon;
        // At the notification area's own size, not a larger one the shell shrinks.
        icon.LoadFromResourceName(platform::resources::kMainIcon, platform::SmallIconSize(platform::SystemDpi()));
        try {
            icon.Handle();
            antTaskbarIcon1->SetIcon(icon);
        } catch (const EInvalidGraphic&) {
            // As with the stars: only a backend without the program's resources lacks it.
        }
    }
    antTaskbarIcon1->SetEnabled(false);
    antTaskbarIcon1->SetHint("Netscape, Explorer and, Opera Bookmarks");
    antTaskbarIcon1->PopupMenu = PopupMenu1;
    antTaskbarIcon1->OnDblClick = [this](TObject* s) { antTaskbarIcon1DblClick(s); };
    antTaskbarIcon1->Loaded();

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    DoCreate();

    // Made last: a creation that fails runs no destructor of this class to remove it.
    ShellWatch = platform::WatchShellRestart([this] {
        Application->Guard([this] { TaskbarCreated(this); });
    });
}

TForm1::~TForm1() {
    DoDestroy();
    platform::DestroyMessageWindow(ShellWatch);
}

void TForm1::FormCreate(TObject*) {
    AppendMenuIcons();
    SettingsFile = std::make_unique<TIniFile>(kSettingsFileName);
    NavigatorMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Navigator", 0);
    CommunicatorMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Communicator", 0);
    ExplorerMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Explorer", 0);
    OperaMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Opera", 0);
    ChromiumMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Chromium", 0);
    FirefoxMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Firefox", 0);
    ExportedMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Exported", 0);
    StoreRows = UseSourceSettings(*SettingsFile, *Bookmarks1);
    Bookmarks1->ReadFavicons = SettingsFile->ReadBool(kSectionOptions, "Favicons", true);
    Bookmarks1->BrowserExecutable = [](const TSourceRow& row) { return FindBrowserExecutable(row); };
    OwnBrowser = SettingsFile->ReadBool(kSectionOptions, "OwnBrowser", true);
    LiveReload = SettingsFile->ReadBool(kSectionOptions, "LiveReload", true);
    Learn = SettingsFile->ReadBool(kSectionOptions, "Learn", true);
    LoadPicks();
    // Another copy is running (or one ended abnormally): this start ends after its load.
    if (SettingsFile->ReadBool(kSectionApplication, kKeyLoaded, false)) Application->Terminate();
    RegisterFindHotKey();
}

// The load sequence. It runs at the first activation only, a refused start included; an
// error after the pictures ends it where it occurs and goes to the error report.
void TForm1::FormActivate(TObject*) {
    if (FLoadSequenceDone) return;
    FLoadSequenceDone = true;
    {
        CursorGuard busy;  // the default pointer comes back on every path out of this block
        try {
            TPicture::RegisterFileFormat("jpg", "JPEG Image", DecodeJpeg);
            Image1->Picture().LoadFromFile("oxalogo.jpg");
            Image2->Picture().LoadFromFile("quorvel12.jpg");
            Update();
        } catch (const std::exception&) {
            // A missing or broken splash picture is not worth a word.
            Update();
        }
        SettingsFile->WriteBool(kSectionApplication, kKeyLoaded, true);
        antTaskbarIcon1->SetEnabled(true);
        antTaskbarIcon1->SetVisible(true);
        bmLabel->Show();
        Bookmarks1->UseTablePictures();
        Bookmarks1->SetEnabled(true);
        RebuildFindIndex();
        ShowStatus({{}, "Bookmarks Loaded..."});
    }
    StartLiveReload();
    Timer1->SetEnabled(true);
}

void TForm1::Timer1Timer(TObject*) {
    ShowStatus({{}, kCopyright});
    ProgressBar1->Hide();
    Timer1->SetEnabled(false);
    Hide();
}

void TForm1::HideClick(TObject*) { Hide(); }

void TForm1::About1Click(TObject*) {
    RUrllabel1->SetURL(kProductPage);
    ProgressBar1->Hide();
    Timer1->SetInterval(kAboutInterval);
    Timer1->SetEnabled(true);
    Show();
    BringToFront();
}

void TForm1::RUrllabel1MouseEnter(TObject*) {
    RUrllabel1->SetCaption(kProductHover);
    CenterControl(RUrllabel1);
}

void TForm1::RUrllabel1MouseLeave(TObject*) {
    RUrllabel1->SetCaption(kProductSite);
    CenterControl(RUrllabel1);
}

void TForm1::RUrllabel2MouseEnter(TObject*) { RUrllabel2->SetCaption(kReviewHover); }
void TForm1::RUrllabel2MouseLeave(TObject*) { RUrllabel2->SetCaption(kReviewCaption); }

void TForm1::TaskbarCreated(TObject*) {
    // The component never re-adds an icon by itself; without this the program could no longer
    // be reached or closed, and its flag would refuse the next start.
    if (antTaskbarIcon1->Visible()) antTaskbarIcon1->AddToTaskbar();
}

void TForm1::FormDestroy(TObject*) {
    // First, so that the next log-on starts even when the system ends the process meanwhile; a
    // write that fails is reported once the rest is let go, as it was when it came last.
    std::exception_ptr failed;
    try {
        if (SettingsFile) SettingsFile->WriteBool(kSectionApplication, kKeyLoaded, false);
    } catch (...) {
        failed = std::current_exception();
    }
    LiveReader.reset();  // ends a read under way at its next step, which removes its copies
    Bookmarks1->StopLookups();  // the History look-ups likewise
    platform::UnregisterGlobalHotKey(FindHotKey);
    FindHotKey = 0;
    FindWindow1->Close();
    FindWindow1->Source = nullptr;  // the index goes before the window, which its owner frees
    FindSearch1->Forget();
    antTaskbarIcon1->SetVisible(false);
    SettingsFile.reset();
    if (failed) std::rethrow_exception(failed);
}

std::string TForm1::ExePath() const { return platform::ExeDirectory(); }
