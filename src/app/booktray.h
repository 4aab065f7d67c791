// The main window TForm1: splash and about box, owner of every component of the running program.
#pragma once
#include <memory>
#include <string>

#include "framework/Forms.h"
#include "framework/IniFile.h"

class TBookmarks;

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* AOwner);
    ~TForm1() override;

    // Components.
    TBookmarks* Bookmarks1 = nullptr;

    // Settings file state.
    std::unique_ptr<TIniFile> SettingsFile;
    int NavigatorMarks = 0;
    int CommunicatorMarks = 0;
    int ExplorerMarks = 0;
    int OperaMarks = 0;

    // Handlers.
    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDestroy(TObject* Sender);

    std::string ExePath() const;

private:
    bool FLoadSequenceDone = false;  // the load sequence runs at the first activation only
};

extern TForm1* Form1;

// Settings file name, section and key names.
inline constexpr const char* kSettingsFileName = "quorvel.ini";
inline constexpr const char* kSectionBookmarks = "Bookmarks";
inline constexpr const char* kSectionApplication = "Application";
inline constexpr const char* kKeyLoaded = "Loaded";
