// Changes reported to the portable backend wake the watches they concern, without any file.
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "platform/folder_watch.h"
#include "platform/portable/portable.h"

namespace {
using platform::FolderWatch;
using Indexes = std::vector<std::size_t>;

TEST(FolderReport, WakesTheWatchesOnThatFolderOrASubtreeAboveIt) {
    const std::string top = testenv::TempDir(), below = testenv::Join(top, "below");
    testenv::MakeDir(below);
    FolderWatch first, second;
    ASSERT_EQ(first.Arm({{top, false}, {top + "/", true}, {below, false}}), 3u);
    ASSERT_EQ(second.Arm({{below, false}}), 1u);
    Indexes changed;

    platform::portable::ReportFolderChange(below);
    ASSERT_EQ(first.Wait(0, changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, (Indexes{1, 2}));
    ASSERT_EQ(second.Wait(0, changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{0});

    // A name that only begins like a watched folder is another folder.
    platform::portable::ReportFolderChange(top + "x");
    EXPECT_EQ(first.Wait(0, changed), FolderWatch::Wake::TimedOut);
    platform::portable::ReportFolderChange(below + "x");
    ASSERT_EQ(first.Wait(0, changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{1});
    EXPECT_EQ(second.Wait(0, changed), FolderWatch::Wake::TimedOut);

    platform::portable::ReportFolderChange(top);
    ASSERT_EQ(first.Wait(FolderWatch::kForever, changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, (Indexes{0, 1}));
}
}  // namespace
