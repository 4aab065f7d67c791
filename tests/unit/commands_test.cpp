// Tray menu commands: opening links with the launcher as fallback, the address check, Refresh,
// Help and the double click on the tray icon. Refresh, Help and the double click run on both
// backends, with real message boxes and the real help call under Wine; the link cases need the
// portable shell substitute (under Wine the link fallback is a case of the shell-open tests).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "app/booktray.h"
#include "bookmarks/TreeBuilder.h"
#include "controls/BookmarkMenu.h"
#include "controls/Bookmarks.h"
#include "controls/RUrllabel.h"
#include "framework/Application.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#include "bookmarks/GivenInputs.h"
#include "platform/platform.h"
#ifndef _WIN32
#include "platform/portable/portable.h"
#include "platform/portable/shell_substitute.h"
#endif

namespace {
#ifndef _WIN32
namespace pp = platform::portable;
#endif

class Commands : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        pp::Reset();
#endif
        testenv::UseFreshWindowsDir();
        Application->Title = "Quorvel";
        testenv::AnswerMessageBoxes([this](const testenv::ShownBox& b) {
            shown.push_back(b);
            return answer;
        });
        form = std::make_unique<TForm1>(nullptr);
    }
    void TearDown() override {
        form.reset();
        testenv::AnswerMessageBoxes(nullptr);
#ifndef _WIN32
        pp::Reset();
#endif
    }
    // A real box does not give its style back.
    static void ExpectStyle(const testenv::ShownBox& box, unsigned style) {
        if (!testenv::IsWine()) {
            EXPECT_EQ(box.style, style);
        }
    }
    bool HasTopEntry(const std::string& caption) const {
        for (int i = 0; i < form->Existing1->Count(); ++i)
            if (form->Existing1->Items(i)->Caption == caption) return true;
        return false;
    }
    TMenuItem* CatalogueEntry(int category, int entry) { return form->LinkDatabase1->Items(category)->Items(entry); }
    std::vector<testenv::ShownBox> shown;
    int answer = platform::IdOk;
    std::unique_ptr<TForm1> form;
};

TMenuItem* StaleEntry() {
    auto* stale = new TMenuItem(nullptr);
    stale->Caption = "stale entry";
    return stale;
}

struct RefreshCase { int nav, com, ie, opera; const char* total; int chromium = 0, firefox = 0; };
class Refresh : public Commands, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(Refresh, AsksWithTheTotalThenReloadsAndReports) {
    const RefreshCase& c = GetParam();
    form->NavigatorMarks = c.nav;
    form->CommunicatorMarks = c.com;
    form->ExplorerMarks = c.ie;
    form->OperaMarks = c.opera;
    form->ChromiumMarks = c.chromium;
    form->FirefoxMarks = c.firefox;
    form->Existing1->Add(StaleEntry());  // the reload must empty the menu
    form->RefreshLinks1->Click();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, std::string("There are ") + c.total + " bookmarks. This\n\rmay take 10-20 seconds.");
    EXPECT_EQ(shown[0].caption, "Information");
    ExpectStyle(shown[0], platform::MbOkCancel | platform::MbIconInformation | platform::MbTaskModal);
    EXPECT_EQ(shown[1].text, "Bookmarks reloaded successfully.");
    EXPECT_EQ(shown[1].caption, "Quorvel");
    ExpectStyle(shown[1], platform::MbOk);
    EXPECT_FALSE(HasTopEntry("stale entry"));
    EXPECT_EQ(Screen->Cursor(), TCursor::crDefault);
}

INSTANTIATE_TEST_SUITE_P(Counts, Refresh, ::testing::Values(
    RefreshCase{0, 0, 0, 0, "0"}, RefreshCase{3, 0, 1200, 7, "1210"}, RefreshCase{-2, 0, 5, 0, "3"},
    RefreshCase{2147483647, 2147483647, 1, 0, "4294967295"}, RefreshCase{1, 0, 2, 0, "30", 20, 7},
    RefreshCase{2147483647, 0, 0, 0, "6442450941", 2147483647, 2147483647}));

TEST_F(Commands, RefreshCancelledChangesNothing) {
    answer = platform::IdCancel;
    TMenuItem* stale = StaleEntry();
    form->Existing1->Add(stale);
    form->RefreshLinks1->Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(form->Existing1->Count(), 1);
    EXPECT_EQ(form->Existing1->Items(0), stale);
    EXPECT_EQ(Screen->Cursor(), TCursor::crDefault);
}

// A reload that fails (here: the counts cannot be written) ends in the error report instead
// of the success message, and the pointer is the default again. As the menu runs its
// commands, the error reaches the report through the guard.
TEST_F(Commands, RefreshThatFailsReportsTheErrorAndNoSuccess) {
    const std::string favorites = testenv::TempDir();
    for (const char* name : {"One", "Two", "Three"})
        testenv::WriteFile(testenv::Join(favorites, std::string(name) + ".url"),
                           std::string("[InternetShortcut]\r\nURL=http://") + name + ".example/\r\n");
    TGivenInputs inputs;
    inputs.ShellFolders["Favorites"] = favorites;
    form->Bookmarks1->Inputs = &inputs;
    const std::string settings = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
    testenv::RemoveFile(settings);
    testenv::MakeDir(settings);  // a directory where the settings file should be: writes fail
    Application->Guard([this] { form->RefreshLinks1->Click(); });
    testenv::RemoveDir(settings);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Information");
    EXPECT_EQ(shown[1].text, "Unable to write to quorvel.ini.");
    EXPECT_EQ(shown[1].caption, "Quorvel");
    ExpectStyle(shown[1], platform::MbOk | platform::MbIconError);
    EXPECT_EQ(Screen->Cursor(), TCursor::crDefault);
}

TEST_F(Commands, DoubleClickOnTheTrayIconTellsToRightClick) {
    form->antTaskbarIcon1DblClick(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Right click to activate.");
    EXPECT_EQ(shown[0].caption, "Information");
    ExpectStyle(shown[0], platform::MbOk | platform::MbIconInformation | platform::MbTaskModal);
}

// Under Wine the real help call reaches a stand-in window of the viewer's class.
TEST_F(Commands, HelpOpensTheTopicsFinderOfTheFileBesideTheProgram) {
#ifndef _WIN32
    pp::SetExeDirectory("/opt/q/");
#endif
    testenv::HelpViewerStandIn viewer;
    form->Help1->Click();
    const std::string file = platform::ExeDirectory() + "quorvel.HLP";
    if (!testenv::IsWine()) {
        EXPECT_EQ(file, "/opt/q/quorvel.HLP");
    }
    EXPECT_EQ(Application->HelpFile, file);
    EXPECT_EQ(viewer.Requests(), std::vector<std::string>{file + "|11"});
}

#ifndef _WIN32
TEST_F(Commands, BookmarkAndCatalogueLinksGoToTheShellAsOneArgument) {
    form->Bookmarks1URL(form->Bookmarks1, "Caption is not used", "https://example.org/a b?c=1");
    TMenuItem* aol = CatalogueEntry(0, 0);
    aol->Click();
    form->Bookmarks1URL(form->Bookmarks1, "", " http://x.example/");  // a hotlist's "URL= ..."
    ASSERT_EQ(pp::Shell().executes.size(), 3u);
    EXPECT_EQ(pp::Shell().executes[0].file, "https://example.org/a%20b?c=1");
    EXPECT_EQ(pp::Shell().executes[2].file, "http://x.example/");
    EXPECT_EQ(pp::Shell().executes[0].operation, "open");
    EXPECT_EQ(pp::Shell().executes[1].file, BookmarkNodeOf(aol)->Address());
    EXPECT_EQ(form->RUrllabel1->URL(), " http://x.example/") << "the label keeps the last link";
    EXPECT_TRUE(pp::Shell().launches.empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(Commands, FailedShellOpenFallsBackToTheLauncherSilently) {
    for (std::intptr_t result : {2, 32}) {
        pp::ResetShell();
        pp::SetShellResult(result);
        CatalogueEntry(1, 0)->Click();
        ASSERT_EQ(pp::Shell().launches.size(), 1u) << result;
        EXPECT_EQ(pp::Shell().launches[0].url, "http://www.amazon.com/");
        EXPECT_EQ(pp::Shell().launches[0].showCommand, platform::SwShowNormal);
    }
    pp::SetBrowserResult(false);  // the launcher failing too: still nothing shown
    form->Bookmarks1URL(form->Bookmarks1, "", "http://example.org/");
    EXPECT_TRUE(shown.empty());
}

TEST_F(Commands, AnAddressThatIsNotWebIsQuotedAndNothingOpens) {
    for (const char* url : {"C:\\windows\\notepad.exe", "\\\\server\\share\\x.exe", "N/A",
                            "file:///c:/x.exe", "javascript:alert(1)", ""}) {
        shown.clear();
        form->Bookmarks1URL(form->Bookmarks1, "x", url);
        ASSERT_EQ(shown.size(), 1u) << url;
        EXPECT_EQ(shown[0].text, std::string("\"") + url + "\" is not a web address.");
        EXPECT_EQ(shown[0].caption, "Information");
        ExpectStyle(shown[0], platform::MbOk | platform::MbIconInformation | platform::MbTaskModal);
    }
    EXPECT_TRUE(pp::Shell().executes.empty());
    EXPECT_TRUE(pp::Shell().launches.empty());
}


// The splash's labels take the road every link takes: the address checked once, the launcher
// after a failed shell, and a refused one told in the same words, with nothing raised.
TEST_F(Commands, TheSplashLabelsOpenTheirPagesOnTheOneRoad) {
    pp::SetShellResult(2);
    form->RUrllabel2->Click();
    ASSERT_EQ(pp::Shell().executes.size(), 1u);
    ASSERT_EQ(pp::Shell().launches.size(), 1u) << "a failed shell goes on to the launcher";
    EXPECT_EQ(pp::Shell().launches[0].url, pp::Shell().executes[0].file);
    pp::ResetShell();
    form->RUrllabel1->SetURL("javascript:alert(1)");
    EXPECT_NO_THROW(form->RUrllabel1->Click());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "\"javascript:alert(1)\" is not a web address.");
    EXPECT_TRUE(pp::Shell().executes.empty());
    EXPECT_TRUE(pp::Shell().launches.empty());
}

// A link read from a browser's profile: started in that browser and profile when its executable
// is found and the start succeeds, otherwise the shell's road as for every other link.
class OwnBrowserLinks : public Commands {
protected:
    void SetUp() override {
        Commands::SetUp();
        chrome = testenv::Join(testenv::TempDir(), "chrome.exe");
        testenv::WriteFile(chrome, "MZ");
        testenv::SetRegString(platform::RootKey::CurrentUser,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\chrome.exe", "", chrome);
    }
    void TearDown() override {
        testenv::DeleteRegTree(platform::RootKey::CurrentUser,
                               "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\chrome.exe");
        Commands::TearDown();
    }
    // Chooses a link of Chrome's profile 'folder', as the menu does.
    void Choose(const std::string& folder, const std::string& url) {
        TTreeBuilder builder;
        TBookmarkNode* link = builder.MakeLink("x", url, 12);
        link->Origin = builder.AddOrigin({FindSourceRow("Google Chrome"), folder, {}});
        builder.Root->Add(link);
        form->Bookmarks1->Adopt(builder.Take(), {});
        form->Bookmarks1->Menu()->Items(0)->Click();
    }
    std::string chrome;
};

TEST_F(OwnBrowserLinks, StartedInItsProfileInTheLaunchersWindowState) {
    Choose("Profile 2", "http://a.example/x y");
    ASSERT_EQ(pp::Shell().programs.size(), 1u);
    EXPECT_EQ(pp::Shell().programs[0].program, chrome);
    EXPECT_EQ(pp::Shell().programs[0].commandLine,
              "\"" + chrome + "\" --profile-directory=\"Profile 2\" --single-argument http://a.example/x%20y");
    EXPECT_EQ(pp::Shell().programs[0].showCommand, platform::SwShowNormal);
    EXPECT_TRUE(pp::Shell().executes.empty());
    EXPECT_EQ(form->RUrllabel1->URL(), "http://a.example/x y") << "the label keeps the last link";
    EXPECT_EQ(form->Bookmarks1->ChosenOrigin(), nullptr) << "only while OnURL runs";
}

TEST_F(OwnBrowserLinks, OtherwiseTheShellOpensIt) {
    struct Case { const char* name; std::function<void()> arrange; const char* folder; };
    const Case cases[] = {
        {"OwnBrowser off", [this] { form->OwnBrowser = false; }, "Default"},
        {"refused profile", [this] { form->OwnBrowser = true; }, "Pro\"file"},
        {"start fails", [] { pp::SetProgramResult(false); }, "Default"},
        {"no executable", [this] { testenv::RemoveFile(chrome); }, "Default"},
    };
    for (const Case& c : cases) {
        pp::ResetShell();
        c.arrange();
        Choose(c.folder, "http://b.example/");
        ASSERT_EQ(pp::Shell().executes.size(), 1u) << c.name;
        EXPECT_EQ(pp::Shell().executes[0].file, "http://b.example/") << c.name;
        EXPECT_EQ(pp::Shell().programs.size(), c.name == std::string("start fails") ? 1u : 0u) << c.name;
    }
    // A link of the original sources never looks for a browser of its own.
    pp::ResetShell();
    form->OwnBrowser = true;
    form->Bookmarks1URL(form->Bookmarks1, "", "http://c.example/");
    EXPECT_TRUE(pp::Shell().programs.empty());
    EXPECT_EQ(pp::Shell().executes.size(), 1u);
}

TEST_F(OwnBrowserLinks, TheSettingIsReadAtWindowCreation) {
    EXPECT_TRUE(form->OwnBrowser) << "missing: true";
    form.reset();
    testenv::WriteFile(testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini"), "[Options]\r\nOwnBrowser=0\r\n");
    form = std::make_unique<TForm1>(nullptr);
    EXPECT_FALSE(form->OwnBrowser);
}

#endif
}  // namespace
