// Tray menu commands: opening links with the launcher as fallback, the address check, Refresh,
// Help and the double click on the tray icon.
#include <gtest/gtest.h>

#ifndef _WIN32
#include "TestEnv.h"
#include "app/booktray.h"
#include "bookmarks/Bookmarks.h"
#include "controls/RUrllabel.h"
#include "framework/Application.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#include "platform/portable/portable.h"
#include "platform/portable/shell_substitute.h"

namespace {
namespace pp = platform::portable;

class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::UseFreshWindowsDir();
        Application->Title = "Quorvel";
        pp::ResetShell();
        pp::SetMessageBoxHandler([this](const pp::MessageBoxCall& c) {
            shown.push_back(c);
            return answer;
        });
        form = std::make_unique<TForm1>(nullptr);
    }
    void TearDown() override {
        form.reset();
        pp::SetMessageBoxHandler(nullptr);
        pp::ResetShell();
    }
    TMenuItem* CatalogueEntry(int category, int entry) { return form->LinkDatabase1->Items(category)->Items(entry); }
    std::vector<pp::MessageBoxCall> shown;
    int answer = platform::IdOk;
    std::unique_ptr<TForm1> form;
};

TEST_F(Commands, BookmarkAndCatalogueLinksGoToTheShellUnchanged) {
    form->Bookmarks1URL(form->Bookmarks1, "Caption is not used", "https://example.org/a b?c=1");
    TMenuItem* aol = CatalogueEntry(0, 0);
    aol->Click();
    ASSERT_EQ(pp::Shell().executes.size(), 2u);
    EXPECT_EQ(pp::Shell().executes[0].file, "https://example.org/a b?c=1");
    EXPECT_EQ(pp::Shell().executes[0].operation, "open");
    EXPECT_EQ(pp::Shell().executes[1].file, aol->Hint);
    EXPECT_EQ(form->RUrllabel1->URL(), aol->Hint) << "the label keeps the last link";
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
        EXPECT_EQ(shown[0].style, platform::MbOk | platform::MbIconInformation | platform::MbTaskModal);
    }
    EXPECT_TRUE(pp::Shell().executes.empty());
    EXPECT_TRUE(pp::Shell().launches.empty());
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
    form->Existing1->Add(new TMenuItem(nullptr));  // a stale entry the reload must empty
    form->RefreshLinks1->Click();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, std::string("There are ") + c.total + " bookmarks. This\n\rmay take 10-20 seconds.");
    EXPECT_EQ(shown[0].caption, "Information");
    EXPECT_EQ(shown[0].style, platform::MbOkCancel | platform::MbIconInformation | platform::MbTaskModal);
    EXPECT_EQ(shown[1].text, "Bookmarks reloaded successfully.");
    EXPECT_EQ(shown[1].caption, "Quorvel");
    EXPECT_EQ(shown[1].style, platform::MbOk);
    EXPECT_EQ(form->Existing1->Count(), 0);
    EXPECT_EQ(pp::Gui().cursor, TCursor::crDefault);
}

INSTANTIATE_TEST_SUITE_P(Counts, Refresh, ::testing::Values(
    RefreshCase{0, 0, 0, 0, "0"}, RefreshCase{3, 0, 1200, 7, "1210"}, RefreshCase{-2, 0, 5, 0, "3"},
    RefreshCase{2147483647, 2147483647, 1, 0, "4294967295"}, RefreshCase{1, 0, 2, 0, "30", 20, 7},
    RefreshCase{2147483647, 0, 0, 0, "6442450941", 2147483647, 2147483647}));

TEST_F(Commands, RefreshCancelledChangesNothing) {
    answer = platform::IdCancel;
    auto* stale = new TMenuItem(nullptr);
    form->Existing1->Add(stale);
    form->RefreshLinks1->Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(form->Existing1->Count(), 1);
    EXPECT_EQ(form->Existing1->Items(0), stale);
    EXPECT_EQ(pp::Gui().cursor, TCursor::crDefault);
}

TEST_F(Commands, HelpOpensTheTopicsFinderOfTheFileBesideTheProgram) {
    pp::SetExeDirectory("/opt/q/");
    pp::Gui().helpCalls.clear();
    form->Help1->Click();
    ASSERT_EQ(pp::Gui().helpCalls.size(), 1u);
    EXPECT_EQ(pp::Gui().helpCalls[0], "/opt/q/quorvel.HLP|11");
    EXPECT_EQ(Application->HelpFile, "/opt/q/quorvel.HLP");
}

TEST_F(Commands, DoubleClickOnTheTrayIconTellsToRightClick) {
    form->antTaskbarIcon1DblClick(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Right click to activate.");
    EXPECT_EQ(shown[0].caption, "Information");
    EXPECT_EQ(shown[0].style, platform::MbOk | platform::MbIconInformation | platform::MbTaskModal);
}
}  // namespace
#endif
