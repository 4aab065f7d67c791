// Temporary folders of real processes under Wine: the one of a process still running stays, the
// one of a process that has ended goes, even after its id has been given to a new process.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "bystander.h"
#include "platform/platform.h"
#include "platform/tempfolder.h"

namespace {
// The folders of process 'pid' in 'base'.
std::vector<std::string> FoldersOf(const std::string& base, DWORD pid) {
    std::vector<std::string> found;
    for (const auto& e : platform::FindFiles(base + "\\quorvel-" + std::to_string(pid) + "-*", platform::faDirectory))
        found.push_back(base + "\\" + e.name);
    return found;
}

TEST(StaleTempFolder, OfAnEndedProcessGoesOfARunningOneStays) {
    const std::string base = testenv::TempDir(), release = testenv::Join(base, "release");
    char old[MAX_PATH] = "";
    const DWORD had = GetEnvironmentVariableA("TMP", old, sizeof old);
    SetEnvironmentVariableA("TMP", base.c_str());  // inherited by the bystanders

    ASSERT_EQ(bystander::Run("maketemp"), 0);
    bystander::Process running("maketemp until " + release);
    ASSERT_TRUE(running.Started());
    std::vector<std::string> ofRunning;
    for (int i = 0; i < 500 && ofRunning.empty(); ++i, Sleep(10)) ofRunning = FoldersOf(base, running.Id());
    ASSERT_EQ(ofRunning.size(), 1u);
    std::vector<std::string> all;
    for (const auto& e : platform::FindFiles(base + "\\quorvel-*", platform::faDirectory)) all.push_back(e.name);
    ASSERT_EQ(all.size(), 2u);  // the ended one's too: Wine may give its id to the running one

    platform::RemoveStaleTempFolders();
    EXPECT_TRUE(platform::DirectoryExists(ofRunning[0]));
    all.clear();
    for (const auto& e : platform::FindFiles(base + "\\quorvel-*", platform::faDirectory)) all.push_back(e.name);
    EXPECT_EQ(all.size(), 1u);

    testenv::WriteFile(release, "");
    EXPECT_EQ(running.Wait(), 0);
    platform::RemoveStaleTempFolders();
    EXPECT_FALSE(platform::DirectoryExists(ofRunning[0]));
    SetEnvironmentVariableA("TMP", had ? old : nullptr);
}
}  // namespace
