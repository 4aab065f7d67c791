// Expandable registry strings against the prefix's own environment: an App Paths entry written
// as installers write it, "%ProgramFiles%\...", names the browser under the real Program Files.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TestEnv.h"
#include "bookmarks/OwnBrowser.h"
#include "platform/platform.h"

namespace {
using platform::RegistryView;
using platform::RootKey;
const std::string kAppPaths = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\firefox.exe";

std::string Variable(const char* name) {
    char buf[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
}

TEST(RegistryExpand, AnAppPathsEntryThroughProgramFilesFindsTheBrowserThere) {
    const std::string programFiles = Variable("ProgramFiles");
    ASSERT_FALSE(programFiles.empty());
    const std::string below = "QuorvelTest-" + std::to_string(GetCurrentProcessId());
    const std::string folder = programFiles + "\\" + below, exe = folder + "\\firefox.exe";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    testenv::WriteFile(exe, "MZ");
    for (RegistryView view : {RegistryView::Default, RegistryView::Bits64}) {
        testenv::SetRegValue(RootKey::LocalMachine, kAppPaths, "", platform::RegExpandSz,
                             "%ProgramFiles%\\" + below + "\\firefox.exe", view);
        EXPECT_EQ(testenv::ReadRegString(RootKey::LocalMachine, kAppPaths, "", view), exe);
        EXPECT_EQ(FindBrowserExecutable(*FindSourceRow("Mozilla Firefox")), exe);
        testenv::DeleteRegTree(RootKey::LocalMachine, kAppPaths, view);
    }
    DeleteFileA(exe.c_str());
    RemoveDirectoryA(folder.c_str());
}
}  // namespace
