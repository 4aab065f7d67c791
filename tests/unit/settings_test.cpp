// Settings values, the single-instance flag across starts, and the error report.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>

#include <cstdlib>
#endif

#include "TestEnv.h"
#include "app/Program.h"
#include "app/booktray.h"
#include "controls/antTaskbarIcon.h"
#include "framework/Application.h"
#include "framework/IniFile.h"
#include "platform/gui.h"
#include "platform/platform.h"
#ifndef _WIN32
#include "platform/portable/portable.h"
#include "platform/portable/tray_substitute.h"
#endif

namespace {
struct IntCase { const char* text; int expected; };
class IniIntegers : public ::testing::TestWithParam<IntCase> {};

TEST_P(IniIntegers, ReadWithTheStoredEncoding) {
    std::string path = testenv::Join(testenv::TempDir(), "v.ini");
    testenv::WriteFile(path, std::string("[Bookmarks]\r\nNavigator=") + GetParam().text + "\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Bookmarks", "Navigator", -7), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, IniIntegers, ::testing::Values(
    IntCase{"12", 12}, IntCase{"-5", -5}, IntCase{"$1F", 31}, IntCase{"0x10", 16},
    IntCase{"0X1f", 31}, IntCase{"12abc", -7}, IntCase{"", -7}, IntCase{"yes", -7},
    IntCase{"2147483647", 2147483647}, IntCase{"2147483648", -7},
    IntCase{"-2147483648", -2147483647 - 1}, IntCase{"$", -7}, IntCase{"0x", -7}));

TEST(IniBooleans, ReadAsIntegers) {
    std::string path = testenv::Join(testenv::TempDir(), "b.ini");
    testenv::WriteFile(path, "[Application]\r\nA=0x10\r\nB=yes\r\nC=\r\nD=0\r\nE=-1\r\n");
    TIniFile ini(path);
    EXPECT_TRUE(ini.ReadBool("Application", "A", false));
    EXPECT_FALSE(ini.ReadBool("Application", "B", false));
    EXPECT_FALSE(ini.ReadBool("Application", "C", false));
    EXPECT_FALSE(ini.ReadBool("Application", "D", true));
    EXPECT_TRUE(ini.ReadBool("Application", "E", false));
    EXPECT_TRUE(ini.ReadBool("Application", "Missing", true));
}

TEST(IniWrites, EncodeAndFailWithTheFileName) {
    std::string dir = testenv::TempDir();
    TIniFile ini(testenv::Join(dir, "s.ini"));
    ini.WriteInteger("Bookmarks", "Opera", -3);
    ini.WriteBool("Application", "Loaded", true);
    EXPECT_EQ(ini.ReadString("Bookmarks", "Opera", ""), "-3");
    EXPECT_EQ(ini.ReadString("Application", "Loaded", ""), "1");
    TIniFile bad(dir);  // a directory cannot be written as a file
    try {
        bad.WriteBool("Application", "Loaded", false);
        FAIL() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message, "Unable to write to " + dir);
    }
}

struct ReportCase { std::string message, shown; };
class ErrorReport : public ::testing::TestWithParam<ReportCase> {};
TEST_P(ErrorReport, AddsAFullStopAboveTheCodeOfTheDot) {
    EXPECT_EQ(ErrorReportText(GetParam().message), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Texts, ErrorReport, ::testing::Values(
    ReportCase{"Unable to write to quorvel.ini", "Unable to write to quorvel.ini."},
    ReportCase{"Done.", "Done."}, ReportCase{"Why?", "Why?."}, ReportCase{"Stop!", "Stop!"},
    ReportCase{"a-", "a-"}, ReportCase{"path/", "path/."}, ReportCase{"", ""},
    ReportCase{"caf\xE9", "caf\xE9."}));

// The settings file lives in the Windows directory under its bare name.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        winDir = testenv::UseFreshWindowsDir();
        iniPath = testenv::Join(winDir, "quorvel.ini");
        testenv::RemoveFile(iniPath);
        Application->Title = "Quorvel";
    }
    void TearDown() override { testenv::RemoveFile(iniPath); }
    std::string Flag() { return platform::ReadProfileValue(iniPath, "Application", "Loaded", "absent"); }
    std::string winDir, iniPath;
};

TEST_F(StartUp, FirstRunReadsDefaultsAndSetsTheFlag) {
    TForm1 form(nullptr);
    EXPECT_EQ(form.NavigatorMarks + form.CommunicatorMarks + form.ExplorerMarks + form.OperaMarks, 0);
    EXPECT_EQ(Flag(), "absent");  // creation reads only
    form.Activate();
    EXPECT_EQ(Flag(), "1");
}

TEST_F(StartUp, CountsAreReadAtCreation) {
    testenv::WriteFile(iniPath, "[Bookmarks]\r\nNavigator=$1F\r\nCommunicator=12abc\r\nExplorer=7\r\nOpera=-2\r\n");
    TForm1 form(nullptr);
    EXPECT_EQ(form.NavigatorMarks, 31);
    EXPECT_EQ(form.CommunicatorMarks, 0);
    EXPECT_EQ(form.ExplorerMarks, 7);
    EXPECT_EQ(form.OperaMarks, -2);
}

TEST_F(StartUp, RefusedStartLoadsThenEndsAndClearsTheFlag) {
    testenv::WriteFile(iniPath, "[Application]\r\nLoaded=1\r\n");
    EXPECT_EQ(RunQuorvel(), 0);  // returns only because the posted quit was taken
    EXPECT_EQ(Flag(), "0");
}

TEST_F(StartUp, NormalStartStaysUntilClosed) {
    bool ranInLoop = false;
    platform::Post([&] {
        ranInLoop = true;
        EXPECT_EQ(Flag(), "1");
        Form1->Close();
    });
    EXPECT_EQ(RunQuorvel(), 0);
    EXPECT_TRUE(ranInLoop);
    EXPECT_EQ(Flag(), "0");
}
#ifndef _WIN32
// Under Wine the same failure shows a real message box; the end-to-end tests look at that one.
TEST_F(StartUp, FailedSettingsWriteReachesTheErrorReport) {
    testenv::MakeDir(iniPath);  // a directory where the settings file should be: writes fail
    std::vector<platform::portable::MessageBoxCall> shown;
    platform::portable::SetMessageBoxHandler([&](const platform::portable::MessageBoxCall& c) {
        shown.push_back(c);
        return platform::IdOk;
    });
    platform::Post([] { Form1->Close(); });
    RunQuorvel();
    platform::portable::SetMessageBoxHandler(nullptr);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].text, "Unable to write to quorvel.ini.");
    EXPECT_EQ(shown[0].caption, "Quorvel");
    EXPECT_EQ(shown[0].style, platform::MbOk | platform::MbIconError);
    rmdir(iniPath.c_str());
}

// A program file without one of its menu pictures: the window cannot be made. The error is
// reported, nothing runs on the half-made window (the sanitizers watch that), and the flag of
// the copy that is running stays as it was.
TEST_F(StartUp, FailedWindowCreationIsReportedAndEndsTheProgram) {
    testenv::WriteFile(iniPath, "[Application]\r\nLoaded=1\r\n");
    std::vector<platform::portable::MessageBoxCall> shown;
    platform::portable::SetMessageBoxHandler([&](const platform::portable::MessageBoxCall& c) {
        shown.push_back(c);
        return platform::IdOk;
    });
    platform::portable::SetMissingIconPicture("CLOCK");
    const int exitCode = RunQuorvel();
    platform::portable::SetMissingIconPicture("");
    platform::portable::SetMessageBoxHandler(nullptr);
    EXPECT_NE(exitCode, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Resource CLOCK not found.");
    EXPECT_EQ(shown[0].caption, "Quorvel");
    EXPECT_EQ(shown[0].style, platform::MbOk | platform::MbIconError);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Flag(), "1");
}

// Log-off and shut-down: the window's destruction clears the flag and removes the icon, then
// the process ends; a cancelled end of the session changes nothing.
TEST_F(StartUp, EndOfSessionIsAnOrderlyEnd) {
    platform::Post([this] {
        platform::portable::EndSession(false);
        ASSERT_NE(Form1, nullptr);
        EXPECT_TRUE(Form1->antTaskbarIcon1->Visible());
        EXPECT_EQ(Flag(), "1");
        Form1->Close();
    });
    EXPECT_EQ(RunQuorvel(), 0);
    EXPECT_EQ(Flag(), "0");

    testenv::RemoveFile(iniPath);  // so that only the ending start's own destruction can clear it
    const std::string hidden = testenv::Join(winDir, "icon-hidden");
    EXPECT_EXIT(
        {
            platform::Post([hidden] {
                Form1->antTaskbarIcon1->OnHide = [hidden](TObject*) { testenv::WriteFile(hidden, "yes"); };
                platform::portable::EndSession(true);
            });
            RunQuorvel();
            std::_Exit(3);  // the end of the session must not come back here
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Flag(), "0");
    EXPECT_EQ(testenv::ReadFile(hidden), "yes");
    testenv::RemoveFile(hidden);
}
#endif
}  // namespace
