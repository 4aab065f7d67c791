// The tray menu's tree, its pictures, and what each opening of the menu does.
#include <gtest/gtest.h>

#include <cctype>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "TestEnv.h"
#include "app/booktray.h"
#include "app/start_with_windows.h"
#include "controls/Bookmarks.h"
#include "framework/Application.h"
#include "framework/ImageList.h"
#include "framework/Menus.h"
#include "platform/platform.h"
#ifndef _WIN32
#include "framework/portable/headless.h"
#include "platform/portable/portable.h"
#endif

namespace {
class TrayMenu : public ::testing::Test {
protected:
    void SetUp() override {
        iniPath = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
        testenv::RemoveFile(iniPath);
        form = std::make_unique<TForm1>(nullptr);
    }
    void TearDown() override {
        form.reset();
        testenv::RemoveFile(iniPath);
    }
    std::string Flag() { return platform::ReadProfileValue(iniPath, "Application", "Loaded", "absent"); }
    std::string iniPath;
    std::unique_ptr<TForm1> form;
};

TEST_F(TrayMenu, TopLevelInOrderWithCaptionsPicturesAndHandlers) {
    struct Row { const char* caption; int image; bool clickable; };
    const Row expected[] = {
        {"(&About...)", 7, true}, {"-", -1, false}, {"Existing &Bookmarks", 3, false},
        {"&Find Bookmark...\tCtrl+Alt+B", 14, true}, {"&Popular Web Sites", 3, false}, {"-", -1, false}, {"&Refresh Links", 11, true},
        {"-", -1, false}, {"Quorvel &Help", 10, true}, {"-", -1, false}, {"&Clock", 9, false},
        {"-", -1, false}, {"Start with &Windows", -1, true}, {"&Close", 8, true}};
    TMenuItem* top = form->PopupMenu1->Items();
    ASSERT_EQ(top->Count(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < top->Count(); ++i) {
        SCOPED_TRACE(expected[i].caption);
        EXPECT_EQ(top->Items(i)->Caption, expected[i].caption);
        EXPECT_EQ(top->Items(i)->ImageIndex, expected[i].image);
        EXPECT_EQ(static_cast<bool>(top->Items(i)->OnClick), expected[i].clickable);
    }
    EXPECT_EQ(form->PopupMenu1->Images, form->BookMarkImageList);
    EXPECT_EQ(form->Bookmarks1->Menu(), form->Existing1);
    EXPECT_EQ(form->Existing1, top->Items(2));
    EXPECT_EQ(form->Find1, top->Items(3));
    EXPECT_EQ(form->Clock1, top->Items(10));
    EXPECT_EQ(form->StartWithWindows1, top->Items(12));
}

TEST_F(TrayMenu, EachTopLevelAccessKeyChoosesOneEntry) {
    // The menu is walked by these keys; a letter used twice would only move between entries. As
    // the menu opens: the clock's design caption has given way to the time.
    form->PopupMenu1Popup(nullptr);
    std::string keys;
    for (int i = 0; i < form->PopupMenu1->Items()->Count(); ++i) {
        const std::string caption = form->PopupMenu1->Items()->Items(i)->Caption;
        for (std::size_t at = caption.find('&'); at != std::string::npos; at = caption.find('&', at + 2)) {
            if (at + 1 >= caption.size() || caption[at + 1] == '&') continue;
            const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[at + 1])));
            EXPECT_EQ(keys.find(key), std::string::npos) << "'" << key << "' again in " << caption;
            keys += key;
            break;
        }
    }
    EXPECT_NE(keys.find('w'), std::string::npos);
}

TEST_F(TrayMenu, PictureListHoldsTheStripThenTheFiveIcons) {
    // Seven pictures of the stored strip, then INFO, EXIT, CLOCK, HELP and RELOAD, then the
    // Chromium-family and Firefox link pictures, then the find entry's and a visited page's.
    ASSERT_EQ(form->BookMarkImageList->Count(), 16);
    // Each with art of 16 and 32 pixels, the icons' read at their own sizes.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(form->BookMarkImageList->ArtSides(i), (std::vector<int>{16, 32})) << i;
}

#ifndef _WIN32
// Under Wine, Popup shows the real menu; the Win32 and end-to-end tests open that one.
TEST_F(TrayMenu, EachOpeningSetsTheClockAndTheFlag) {
    form->PopupMenu1->Popup(0, 0);
    EXPECT_EQ(Flag(), "1");
    platform::WriteProfileValue(iniPath, "Application", "Loaded", "0");  // a refused start cleared it
    form->PopupMenu1->Popup(0, 0);
    EXPECT_EQ(Flag(), "1");
    EXPECT_EQ(form->Clock1->Caption.find('&'), std::string::npos);
}

struct ClockCase { const char* time; const char* date; platform::LocalTime at; const char* shown; };
class ClockCaption : public TrayMenu, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockCaption, FollowsThePatternWithTheUsersSeparators) {
    const ClockCase& c = GetParam();
    platform::portable::SetSeparators(c.time, c.date);
    platform::portable::SetNow(&c.at);
    form->PopupMenu1->Popup(0, 0);
    platform::portable::SetNow(nullptr);
    platform::portable::SetSeparators(":", "/");
    EXPECT_EQ(form->Clock1->Caption, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Separators, ClockCaption, ::testing::Values(
    ClockCase{":", "/", {2000, 3, 7, 14, 5, 59}, "14:05 03/07/2000"},
    ClockCase{".", "-", {1999, 12, 31, 0, 0, 0}, "00.00 12-31-1999"},
    ClockCase{"h", ". ", {2026, 1, 9, 9, 41, 3}, "09h41 01. 09. 2026"}));

TEST_F(TrayMenu, StartWithWindowsIsCheckedWhileTheShortcutStartsThisProgram) {
    const std::string startup = testenv::TempDir(), exeDir = testenv::TempDir() + "/";
    platform::portable::SetStartupFolder(startup);
    platform::portable::SetExeDirectory(exeDir);
    const auto checked = [&] {
        form->PopupMenu1->Popup(0, 0);
        return form->PopupMenu1->Checked(form->StartWithWindows1);
    };
    EXPECT_FALSE(checked());
    form->StartWithWindows1->Click();
    EXPECT_TRUE(platform::FileExists(testenv::Join(startup, "Quorvel.lnk")));
    EXPECT_TRUE(checked());
    // A copy in another folder (the program moved): its shortcut shows unchecked.
    platform::portable::SetExeDirectory(testenv::TempDir() + "/");
    EXPECT_FALSE(checked());
    platform::portable::SetExeDirectory(exeDir);
    form->StartWithWindows1->Click();
    EXPECT_FALSE(platform::FileExists(testenv::Join(startup, "Quorvel.lnk")));
    EXPECT_FALSE(checked());
    // Without a Startup folder the command raises for the error report; the menu still opens.
    platform::portable::SetStartupFolder(testenv::Join(startup, "missing"));
    EXPECT_THROW(form->StartWithWindows1->Click(), EStartupShortcut);
    EXPECT_FALSE(checked());
    platform::portable::SetStartupFolder("");
    platform::portable::SetExeDirectory("./");
}

TEST_F(TrayMenu, FailedFlagWriteRaisesAfterTheClockIsSet) {
    const platform::LocalTime at{2000, 3, 7, 14, 5, 0};
    platform::portable::SetNow(&at);
    testenv::MakeDir(iniPath);  // a directory where the settings file should be
    int popups = framework::portable::Gui().popups;
    EXPECT_THROW(form->PopupMenu1->Popup(0, 0), EIniFileException);
    EXPECT_EQ(form->Clock1->Caption, "14:05 03/07/2000");
    EXPECT_EQ(framework::portable::Gui().popups, popups) << "the menu must not show after the error";
    rmdir(iniPath.c_str());
    platform::portable::SetNow(nullptr);
}
#endif

TEST_F(TrayMenu, BookmarkEntryWithoutSourcesHasNoSubmenu) {
    form->Existing1->Click();  // does nothing, raises nothing
    EXPECT_EQ(form->Existing1->Count(), 0);
}
}  // namespace
