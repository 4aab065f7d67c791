// The portable backend's one reset: every setting a test can change answers as at start again.
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/gui.h"
#include "platform/platform.h"
#include "platform/portable/dialogs_substitute.h"
#include "platform/portable/portable.h"
#include "platform/portable/shell_substitute.h"
#include "platform/portable/tray_substitute.h"
#include "platform/rcdata.h"
#include "platform/resources.h"
#include "platform/shell.h"

namespace {
namespace pp = platform::portable;
using platform::RootKey;

TEST(PortableReset, PutsEverySettingBackAsAtStart) {
    pp::Reset();
    const std::string windowsDir = platform::WindowsDirectory(), exeDir = platform::ExeDirectory();
    const int menuRow = platform::MenuRowHeight(), screen = platform::FullScreenClientHeight();
    const platform::LocalTime fixed{1999, 12, 31, 23, 59, 58};

    pp::SetString(RootKey::CurrentUser, "Software\\Reset", "Name", "value");
    pp::SetWindowsDirectory("/elsewhere");
    pp::SetExeDirectory("/opt/else/");
    pp::SetMetrics(1, 2);
    pp::SetSeparators(".", "-");
    pp::SetNow(&fixed);
    pp::SetMessageBoxHandler([](const pp::MessageBoxCall&) { return platform::IdCancel; });
    pp::SetChoiceDialogHandler([](platform::ChoiceDialog&) { return platform::IdOk; });
    pp::SetMissingIconPicture("CLOCK");
    pp::SetRcData("DATA", "bytes");
    pp::SetShellResult(2);
    pp::SetBrowserResult(false);
    pp::SetCursorPos(5, 6);
    pp::SetKeyDown(platform::VkShift, true);
    platform::WinHelp("x.hlp", platform::HelpFinder, 0);

    pp::Reset();

    platform::RegistryKey key;
    EXPECT_FALSE(platform::OpenKey(RootKey::CurrentUser, "Software\\Reset", key));
    EXPECT_EQ(platform::WindowsDirectory(), windowsDir);
    EXPECT_EQ(platform::ExeDirectory(), exeDir);
    EXPECT_EQ(platform::MenuRowHeight(), menuRow);
    EXPECT_EQ(platform::FullScreenClientHeight(), screen);
    EXPECT_EQ(platform::TimeSeparator(), ":");
    EXPECT_EQ(platform::DateSeparator(), "/");
    EXPECT_NE(platform::Now().year, fixed.year);
    EXPECT_EQ(platform::ShowMessageBox("t", "c", platform::MbOkCancel), platform::IdOk);
    platform::ChoiceDialog dialog;
    EXPECT_EQ(platform::ShowChoiceDialog(dialog), platform::IdCancel);
    platform::Pixels picture;
    EXPECT_TRUE(platform::LoadIconPixels("CLOCK", 16, picture));
    std::string data;
    EXPECT_FALSE(platform::LoadRcData("DATA", data));
    EXPECT_EQ(platform::ExecuteShell({}), 42);
    EXPECT_TRUE(platform::LaunchBrowser("http://example.com/", platform::SwShowNormal));
    EXPECT_EQ(platform::CursorPos().x, 0);
    EXPECT_GE(platform::KeyState(platform::VkShift), 0);
    EXPECT_TRUE(pp::Gui().helpCalls.empty());
    pp::Reset();  // the calls above were recorded
}
}  // namespace
