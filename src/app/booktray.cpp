// Main window: creation, first activation and destruction.
#include "app/booktray.h"

#include "bookmarks/Bookmarks.h"
#include "framework/Application.h"
#include "platform/platform.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    SetName("Form1");
    IsMainForm = true;
    Bookmarks1 = new TBookmarks(this);
    Bookmarks1->SetName("Bookmarks1");
    CreateTrayMenu();
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    DoCreate();
}

TForm1::~TForm1() { DoDestroy(); }

void TForm1::FormCreate(TObject*) {
    AppendMenuIcons();
    SettingsFile = std::make_unique<TIniFile>(kSettingsFileName);
    NavigatorMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Navigator", 0);
    CommunicatorMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Communicator", 0);
    ExplorerMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Explorer", 0);
    OperaMarks = SettingsFile->ReadInteger(kSectionBookmarks, "Opera", 0);
    // Another copy is running (or one ended abnormally): this start ends after its load.
    if (SettingsFile->ReadBool(kSectionApplication, kKeyLoaded, false)) Application->Terminate();
}

void TForm1::FormActivate(TObject*) {
    if (FLoadSequenceDone) return;
    FLoadSequenceDone = true;
    SettingsFile->WriteBool(kSectionApplication, kKeyLoaded, true);
}

void TForm1::Timer1Timer(TObject*) {}
void TForm1::HideClick(TObject*) {}
void TForm1::About1Click(TObject*) {}
void TForm1::RUrllabel1MouseEnter(TObject*) {}
void TForm1::RUrllabel1MouseLeave(TObject*) {}
void TForm1::RUrllabel2MouseEnter(TObject*) {}
void TForm1::RUrllabel2MouseLeave(TObject*) {}

void TForm1::FormDestroy(TObject*) {
    if (SettingsFile) SettingsFile->WriteBool(kSectionApplication, kKeyLoaded, false);
    SettingsFile.reset();
}

std::string TForm1::ExePath() const { return platform::ExeDirectory(); }
