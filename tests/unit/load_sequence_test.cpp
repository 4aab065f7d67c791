// The load sequence of the first activation: its steps in order, the splash pictures' silent
// failures, the error rule, and that it runs once per run, a refused start included.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestEnv.h"
#include "app/Program.h"
#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "controls/antTaskbarIcon.h"
#include "framework/Application.h"
#include "framework/ComCtrls.h"
#include "framework/ExtCtrls.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#include "platform/platform.h"
#ifndef _WIN32
#include "platform/portable/portable.h"
#include "platform/portable/tray_substitute.h"
#endif

namespace {
std::string JpegFixture(const std::string& name) {
    return testenv::ReadFile(
#ifdef _WIN32
        "Z:" +
#endif
        std::string(QUORVEL_FIXTURES) + "/jpeg/" + name);
}

class LoadSequence : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        platform::portable::Reset();
#endif
        iniPath = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
        std::filesystem::remove(iniPath);
        oldDir = std::filesystem::current_path();
        workDir = testenv::TempDir();
        std::filesystem::current_path(workDir);  // splash pictures and exclude file live here
        LastStatus.clear();
        Application->Title = "Quorvel";
    }
    void TearDown() override {
        form.reset();
        std::filesystem::current_path(oldDir);
        std::filesystem::remove(iniPath);
#ifndef _WIN32
        platform::portable::Reset();
#endif
    }
    std::string Ini(const char* section, const char* key) {
        return platform::ReadProfileValue(iniPath, section, key, "absent");
    }
    void Picture(const std::string& name, const std::string& data) {
        testenv::WriteFile(testenv::Join(workDir, name), data);
    }
#ifndef _WIN32
    // Internet Explorer's Favorites with these links.
    void Favorites(std::initializer_list<const char*> names) {
        std::string dir = testenv::TempDir();
        for (const char* n : names)
            testenv::WriteFile(testenv::Join(dir, std::string(n) + ".url"),
                               std::string("[InternetShortcut]\r\nURL=http://") + n + ".example/\r\n");
        platform::portable::SetString(platform::RootKey::CurrentUser,
                                      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                      "Favorites", dir);
    }
    // Collects what the error report shows.
    std::vector<std::string> reports;
    void CatchReports() {
        platform::portable::SetMessageBoxHandler([this](const platform::portable::MessageBoxCall& c) {
            reports.push_back(c.text);
            return platform::IdOk;
        });
    }
#endif
    std::string iniPath, workDir;
    std::filesystem::path oldDir;
    std::unique_ptr<TForm1> form;
};

TEST_F(LoadSequence, EndsLoadedWithTheTimerStartedAndThePointerBack) {
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    form->Activate();
    EXPECT_EQ(Ini("Application", "Loaded"), "1");
    EXPECT_TRUE(form->antTaskbarIcon1->Enabled());
    EXPECT_TRUE(form->antTaskbarIcon1->Visible());
    EXPECT_TRUE(form->bmLabel->Visible());
    EXPECT_EQ(form->bmLabel->Caption(), "Bookmarks Loaded...");
    EXPECT_EQ(Screen->Cursor(), TCursor::crDefault);
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 3000u);
    EXPECT_TRUE(form->Bookmarks1->Enabled());
    struct Index { const char* name; int got, want; };
    const TBookmarks& b = *form->Bookmarks1;
    for (const Index& i : {Index{"NetscapeFolderImage", b.NetscapeFolderImage, 1},
                           Index{"NetscapeLinkImage", b.NetscapeLinkImage, 2},
                           Index{"ExplorerFolderImage", b.ExplorerFolderImage, 4},
                           Index{"ExplorerLinkImage", b.ExplorerLinkImage, 5},
                           Index{"OperaFolderImage", b.OperaFolderImage, 4},
                           Index{"OperaLinkImage", b.OperaLinkImage, 6}})
        EXPECT_EQ(i.got, i.want) << i.name;
    EXPECT_EQ(TPicture::FileFormatDescription("jpg"), "JPEG Image");
}

#ifndef _WIN32
TEST_F(LoadSequence, BookmarksAreReadWithEverythingBeforeThemDone) {
    Favorites({"alpha", "beta"});
    form = std::make_unique<TForm1>(nullptr);
    std::vector<std::string> during;
    TNotifyEvent progress = form->Edit1->OnChange;
    form->Edit1->OnChange = [&](TObject* s) {
        const TBookmarks& b = *form->Bookmarks1;
        during.push_back(Ini("Application", "Loaded") + (form->antTaskbarIcon1->Visible() ? " icon" : "") +
                         (form->bmLabel->Visible() ? " status" : "") +
                         (b.ExplorerLinkImage == 5 && b.OperaLinkImage == 6 ? " indexes" : "") +
                         (Screen->Cursor() == TCursor::crHourGlass ? " busy" : "") +
                         (form->Timer1->Enabled() ? " timer" : ""));
        progress(s);
    };
    form->Show();
    form->Activate();
    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(during[0], "1 icon status indexes busy");
    const auto& tray = platform::portable::Tray().requests;
    ASSERT_FALSE(tray.empty());
    EXPECT_EQ(tray.back().message, platform::NimAdd);
    EXPECT_EQ(form->Existing1->Count(), 1);  // the Favorites entry
    EXPECT_EQ(Ini("Bookmarks", "Explorer"), "1");
}
#endif

TEST_F(LoadSequence, SplashPicturesFailSilently) {
    const std::string logo = JpegFixture("green.jpg"), banner = JpegFixture("halves.jpg");
    ASSERT_FALSE(logo.empty());
    struct Case { const char* name; std::string logo, banner; bool logoShown, bannerShown; };
    const Case cases[] = {
        {"both", logo, banner, true, true},
        {"no logo: no banner either", "", banner, false, false},
        {"no banner", logo, "", true, false},
        {"truncated logo", JpegFixture("truncated.jpg"), banner, false, false},
        {"logo not a JPEG", JpegFixture("notjpeg.jpg"), banner, false, false},
        {"corrupt banner", logo, JpegFixture("corrupt.jpg"), true, false},
        {"oversized banner", logo, JpegFixture("huge.jpg"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(testenv::Join(workDir, "oxalogo.jpg"));
        std::filesystem::remove(testenv::Join(workDir, "quorvel12.jpg"));
        std::filesystem::remove(iniPath);
        if (!c.logo.empty()) Picture("oxalogo.jpg", c.logo);
        if (!c.banner.empty()) Picture("quorvel12.jpg", c.banner);
        form = std::make_unique<TForm1>(nullptr);
        form->Show();
        form->Activate();
        EXPECT_EQ(!form->Image1->Picture().Empty(), c.logoShown);
        EXPECT_EQ(!form->Image2->Picture().Empty(), c.bannerShown);
        if (c.logoShown) {
            EXPECT_EQ(form->Image1->Picture().Width(), 40);
        }
        EXPECT_EQ(form->bmLabel->Caption(), "Bookmarks Loaded...");
        EXPECT_TRUE(form->antTaskbarIcon1->Visible());
        form.reset();
    }
}

TEST_F(LoadSequence, RunsOnlyAtTheFirstActivation) {
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    form->Activate();
    form->Timer1->Timer();  // the notice replaces "Bookmarks Loaded..."
    const std::string notice = form->bmLabel->Caption();
    form->Deactivate();
    form->About1Click(form->About1);
    form->Activate();
    EXPECT_EQ(form->bmLabel->Caption(), notice);
    EXPECT_EQ(form->Timer1->Interval(), 15000u);
}

#ifndef _WIN32
TEST_F(LoadSequence, FailedFlagWriteEndsTheSequenceBeforeTheIcon) {
    testenv::MakeDir(iniPath);  // the settings file cannot be written
    CatchReports();
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    Application->Guard([&] { form->Activate(); });
    EXPECT_EQ(reports, std::vector<std::string>{"Unable to write to quorvel.ini."});
    EXPECT_EQ(Screen->Cursor(), TCursor::crDefault);
    EXPECT_FALSE(form->antTaskbarIcon1->Visible());
    EXPECT_FALSE(form->bmLabel->Visible());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_TRUE(form->Visible());  // stays until clicked
    form.reset();
}

TEST_F(LoadSequence, BookmarkErrorEndsTheSequenceWithTheIconShown) {
    Favorites({"alpha"});
    testenv::MakeDir(testenv::Join(workDir, "exclude.txt"));  // neither readable nor creatable
    CatchReports();
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    Application->Guard([&] { form->Activate(); });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Screen->Cursor(), TCursor::crDefault);
    EXPECT_TRUE(form->antTaskbarIcon1->Visible());
    EXPECT_TRUE(form->bmLabel->Visible());
    EXPECT_EQ(form->bmLabel->Caption(), "Loading Bookmarks...");
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(Ini("Application", "Loaded"), "1");
}

TEST_F(LoadSequence, RefusedStartLoadsEverythingThenEndsWithoutItsIcon) {
    Favorites({"alpha", "beta", "gamma"});
    testenv::WriteFile(iniPath, "[Application]\r\nLoaded=1\r\n");
    EXPECT_EQ(RunQuorvel(), 0);
    EXPECT_EQ(Ini("Bookmarks", "Explorer"), "2");
    EXPECT_EQ(Ini("Application", "Loaded"), "0");
    const auto& tray = platform::portable::Tray().requests;
    ASSERT_GE(tray.size(), 2u);
    EXPECT_EQ(tray[tray.size() - 2].message, platform::NimAdd);
    EXPECT_EQ(tray.back().message, platform::NimDelete);
}
#endif
}  // namespace
