// Folder change notifications and file stamps: the same cases on both backends, on real files
// (under Wine the notifications come through the prefix's files).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "TestEnv.h"
#include "platform/folder_watch.h"

namespace {
using platform::FolderWatch;
using Indexes = std::vector<std::size_t>;
constexpr unsigned kPatience = 3000;  // ms: far more than a change takes to arrive

// Waits for the next report; ignores the indexes when 'indexes' is null.
FolderWatch::Wake WaitOnce(FolderWatch& watch, unsigned timeoutMs, Indexes* indexes = nullptr) {
    Indexes got;
    const FolderWatch::Wake wake = watch.Wait(timeoutMs, got);
    if (indexes) *indexes = got;
    return wake;
}

// Takes the reports that one change may still have on its way, until the folders are quiet.
void Settle(FolderWatch& watch) {
    for (int i = 0; i < 20 && WaitOnce(watch, 300) == FolderWatch::Wake::Changed; ++i) {
    }
}

void Append(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary | std::ios::app) << data;
}

struct ChangeCase {
    const char* name;
    std::function<void(const std::string& dir)> prepare, change;
};

class FolderChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FolderChanges, WakeTheWaitWithThatFoldersIndexOnly) {
    const std::string quiet = testenv::TempDir(), dir = testenv::TempDir();
    GetParam().prepare(dir);
    FolderWatch watch;
    ASSERT_EQ(watch.Arm({{quiet, false}, {dir, false}}), 2u);
    GetParam().change(dir);
    Indexes changed;
    ASSERT_EQ(WaitOnce(watch, kPatience, &changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{1});
    Settle(watch);
    // Each report was taken: with no new change the next wait runs out.
    EXPECT_EQ(WaitOnce(watch, 200, &changed), FolderWatch::Wake::TimedOut);
    EXPECT_TRUE(changed.empty());
}

const auto kNothing = [](const std::string&) {};
const auto kOneFile = [](const std::string& dir) { testenv::WriteFile(testenv::Join(dir, "a.txt"), "x"); };

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderChanges,
    ::testing::Values(
        ChangeCase{"created", kNothing, [](const std::string& dir) { testenv::WriteFile(testenv::Join(dir, "new.txt"), "x"); }},
        ChangeCase{"renamed", kOneFile,
                   [](const std::string& dir) {
                       std::rename(testenv::Join(dir, "a.txt").c_str(), testenv::Join(dir, "b.txt").c_str());
                   }},
        ChangeCase{"grown", kOneFile, [](const std::string& dir) { Append(testenv::Join(dir, "a.txt"), "more"); }},
        ChangeCase{"deleted", kOneFile, [](const std::string& dir) { testenv::RemoveFile(testenv::Join(dir, "a.txt")); }},
        ChangeCase{"folderMade", kNothing, [](const std::string& dir) { testenv::MakeDir(testenv::Join(dir, "sub")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FolderWatchContract, SubfoldersCountForASubtreeWatchOnlyAndNewOnesToo) {
    const std::string dir = testenv::TempDir(), sub = testenv::Join(dir, "sub");
    testenv::MakeDir(sub);
    FolderWatch watch;
    ASSERT_EQ(watch.Arm({{dir, true}, {dir, false}}), 2u);
    testenv::WriteFile(testenv::Join(sub, "f.txt"), "x");
    Indexes changed;
    ASSERT_EQ(WaitOnce(watch, kPatience, &changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{0});
    Settle(watch);

    // A folder made after Arm is watched too, and one level further down.
    const std::string made = testenv::Join(sub, "made");
    testenv::MakeDir(made);
    ASSERT_EQ(WaitOnce(watch, kPatience), FolderWatch::Wake::Changed);
    Settle(watch);
    testenv::WriteFile(testenv::Join(made, "g.txt"), "x");
    ASSERT_EQ(WaitOnce(watch, kPatience, &changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{0});
}

TEST(FolderWatchContract, FoldersThatDoNotExistAreNotCountedAndTheIndexesStayThoseGiven) {
    const std::string first = testenv::TempDir(), last = testenv::TempDir();
    FolderWatch watch;
    EXPECT_EQ(watch.Arm({{first, false}, {testenv::Join(first, "missing"), true}, {last, false}}), 2u);
    testenv::WriteFile(testenv::Join(last, "f.txt"), "x");
    Indexes changed;
    ASSERT_EQ(WaitOnce(watch, kPatience, &changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{2});

    // Arming again replaces the set: the old folder no longer counts.
    EXPECT_EQ(watch.Arm({{first, false}}), 1u);
    testenv::WriteFile(testenv::Join(last, "g.txt"), "x");
    EXPECT_EQ(WaitOnce(watch, 300), FolderWatch::Wake::TimedOut);
    EXPECT_EQ(watch.Arm({}), 0u);
}

// Takes reports until none came for longer than a retry takes.
void SettlePastRetry(FolderWatch& watch) {
    for (int i = 0; i < 20 && WaitOnce(watch, 2 * FolderWatch::kRetryMs) == FolderWatch::Wake::Changed; ++i) {
    }
}

// A file written in 'dir' (with 'subtree', in a folder made in it first) is reported, as the
// folder 1 of the watch.
void ExpectWatched(FolderWatch& watch, const std::string& dir, bool subtree) {
    std::string into = dir;
    if (subtree) {
        into = testenv::Join(dir, "sub");
        testenv::MakeDir(into);
        ASSERT_EQ(WaitOnce(watch, kPatience), FolderWatch::Wake::Changed);
        Settle(watch);
    }
    testenv::WriteFile(testenv::Join(into, "Bookmarks"), "{}");
    Indexes changed;
    ASSERT_EQ(WaitOnce(watch, kPatience, &changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{1});
}

struct ComeBackCase {
    const char* name;
    bool subtree;
    bool gone;  // true: missing across several retries before it is made again
};
class FoldersThatComeBack : public ::testing::TestWithParam<ComeBackCase> {};

// Under Wine the folder stays until the watch lets it go, as on Windows, but nothing tells the
// watch: making it again fails, and the file goes into the folder still watched.
TEST_P(FoldersThatComeBack, ARemovedFolderMadeAgainIsWatchedAgain) {
    const std::string quiet = testenv::TempDir(), dir = testenv::Join(testenv::TempDir(), "Default");
    testenv::MakeDir(dir);
    FolderWatch watch;
    ASSERT_EQ(watch.Arm({{quiet, false}, {dir, GetParam().subtree}}), 2u);
    testenv::RemoveDir(dir);
    if (GetParam().gone) SettlePastRetry(watch);  // the removal's reports, if the system gives any
    testenv::MakeDir(dir);
    testenv::WriteFile(testenv::Join(dir, "Local State"), "{}");
    Indexes changed;
    ASSERT_EQ(WaitOnce(watch, kPatience, &changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{1});
    // Not a report of the folder coming back only: it is watched from then on.
    SettlePastRetry(watch);
    ExpectWatched(watch, dir, GetParam().subtree);
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldersThatComeBack,
                         ::testing::Values(ComeBackCase{"AtOnce", false, false}, ComeBackCase{"Later", false, true},
                                           ComeBackCase{"SubtreeAtOnce", true, false},
                                           ComeBackCase{"SubtreeLater", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FolderWatchContract, AFolderMissingAtArmIsReportedOnceMadeAndWatchedFromThen) {
    const std::string other = testenv::TempDir(), later = testenv::Join(testenv::TempDir(), "Profile 1");
    FolderWatch watch;
    ASSERT_EQ(watch.Arm({{other, false}, {later, true}}), 1u);
    // Trying it again reports nothing while it is missing, nor ends the wait before its time.
    const unsigned timeout = 3 * FolderWatch::kRetryMs;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitOnce(watch, timeout), FolderWatch::Wake::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(timeout - 50));
    testenv::MakeDir(later);
    Indexes changed;
    ASSERT_EQ(WaitOnce(watch, kPatience, &changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{1});
    SettlePastRetry(watch);
    ExpectWatched(watch, later, true);
}

TEST(FolderWatchContract, FoldersPastOneWaitsLimitAreLeftOut) {
    std::vector<platform::WatchedFolder> folders;
    for (int i = 0; i < 70; ++i) folders.push_back({testenv::TempDir(), false});
    FolderWatch watch;
    ASSERT_EQ(watch.Arm(folders), 63u);
    testenv::WriteFile(testenv::Join(folders[63].path, "f.txt"), "x");
    EXPECT_EQ(WaitOnce(watch, 300), FolderWatch::Wake::TimedOut);
    testenv::WriteFile(testenv::Join(folders[62].path, "f.txt"), "x");
    Indexes changed;
    ASSERT_EQ(WaitOnce(watch, kPatience, &changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, Indexes{62});
}

TEST(FolderWatchContract, ChangesInSeveralFoldersComeInOneWake) {
    const std::string a = testenv::TempDir(), b = testenv::TempDir(), c = testenv::TempDir();
    FolderWatch watch;
    ASSERT_EQ(watch.Arm({{a, false}, {b, false}, {c, false}}), 3u);
    testenv::WriteFile(testenv::Join(c, "f.txt"), "x");
    testenv::WriteFile(testenv::Join(a, "f.txt"), "x");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // both reports are in
    Indexes changed;
    ASSERT_EQ(WaitOnce(watch, kPatience, &changed), FolderWatch::Wake::Changed);
    EXPECT_EQ(changed, (Indexes{0, 2}));
}

TEST(FolderWatchContract, StopFromAnotherThreadEndsAWaitWithoutLimitAndEveryLaterOne) {
    FolderWatch watch;
    ASSERT_EQ(watch.Arm({{testenv::TempDir(), false}}), 1u);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        watch.Stop();
    });
    EXPECT_EQ(WaitOnce(watch, FolderWatch::kForever), FolderWatch::Wake::Stopped);
    stopper.join();
    EXPECT_EQ(WaitOnce(watch, FolderWatch::kForever), FolderWatch::Wake::Stopped);
}

TEST(FolderWatchContract, NudgeEndsTheCurrentOrNextWaitWithNoIndex) {
    FolderWatch watch;
    ASSERT_EQ(watch.Arm({{testenv::TempDir(), false}}), 1u);
    Indexes changed{7};
    watch.Nudge();
    EXPECT_EQ(WaitOnce(watch, FolderWatch::kForever, &changed), FolderWatch::Wake::Changed);
    EXPECT_TRUE(changed.empty());
    std::thread nudger([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        watch.Nudge();
    });
    EXPECT_EQ(WaitOnce(watch, FolderWatch::kForever, &changed), FolderWatch::Wake::Changed);
    nudger.join();
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(WaitOnce(watch, 100), FolderWatch::Wake::TimedOut);  // one nudge, one wake
}

TEST(FolderWatchContract, AWaitWithNoChangeRunsOut) {
    FolderWatch armed, empty;
    ASSERT_EQ(armed.Arm({{testenv::TempDir(), true}}), 1u);
    Indexes changed{7};
    EXPECT_EQ(WaitOnce(armed, 200, &changed), FolderWatch::Wake::TimedOut);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(WaitOnce(empty, 0), FolderWatch::Wake::TimedOut);
}

TEST(FileStampContract, TellsARewrittenFileFromTheSameOneAndAMissingOne) {
    const std::string path = testenv::Join(testenv::TempDir(), "places.sqlite");
    EXPECT_EQ(platform::StampOf(path), platform::FileStamp{});
    testenv::WriteFile(path, "abc");
    const platform::FileStamp first = platform::StampOf(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 3u);
    EXPECT_EQ(platform::StampOf(path), first);
    testenv::WriteFile(path, "abcd");
    const platform::FileStamp longer = platform::StampOf(path);
    EXPECT_NE(longer, first);
    // The file clock moves in steps of a few milliseconds: same size, written a little later.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    testenv::WriteFile(path, "abce");
    const platform::FileStamp rewritten = platform::StampOf(path);
    EXPECT_EQ(rewritten.size, 4u);
    EXPECT_NE(rewritten, longer);
    testenv::RemoveFile(path);
    EXPECT_EQ(platform::StampOf(path), platform::FileStamp{});
}
}  // namespace
