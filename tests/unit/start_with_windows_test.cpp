// "Start with Windows" over a Startup folder of the test's: which shortcuts count as the
// program's, what choosing the command writes and removes, and what a failure leaves. Under Wine
// the shortcuts are real .lnk files written and read through the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "app/start_with_windows.h"
#include "platform/files.h"
#include "platform/shortcuts.h"

namespace {
using testenv::Join;

class StartWithWindows : public ::testing::Test {
protected:
    void SetUp() override {
        startup = testenv::TempDir();
        const std::string root = testenv::TempDir();
        // This program, an older copy of it in another folder, and another program.
        for (const char* dir : {"now", "older", "tools"}) testenv::MakeDir(Join(root, dir));
        program = Join(Join(root, "now"), "quorvel.exe");
        olderCopy = Join(Join(root, "older"), "QUORVEL.EXE");
        otherProgram = Join(Join(root, "tools"), "other.exe");
        for (const std::string& file : {program, olderCopy, otherProgram}) testenv::WriteFile(file, "MZ");
    }
    void Put(const std::string& name, const std::string& target) {
        ASSERT_TRUE(platform::WriteShortcut(Join(startup, name), {target, "", ""}));
    }
    std::string TargetOf(const std::string& name) {
        platform::Shortcut link;
        return platform::ReadShortcut(Join(startup, name), link) ? link.target : "(none)";
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : platform::FindFiles(Join(startup, "*"), 0)) names.push_back(e.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Checked() { return StartsWithWindows(startup, program); }
    std::string startup, program, olderCopy, otherProgram;
};

TEST_F(StartWithWindows, ChoosingItWritesTheShortcutAndChoosingItAgainRemovesIt) {
    EXPECT_FALSE(Checked());
    SwitchStartWithWindows(startup, program);
    EXPECT_TRUE(Checked());
    ASSERT_EQ(Names(), std::vector<std::string>{"Quorvel.lnk"});
    platform::Shortcut link;
    ASSERT_TRUE(platform::ReadShortcut(Join(startup, "Quorvel.lnk"), link));
    EXPECT_EQ(link.target, program);
    EXPECT_EQ(link.workingFolder, program.substr(0, program.find_last_of("\\/")));
    EXPECT_EQ(link.arguments, "");

    SwitchStartWithWindows(startup, program);
    EXPECT_FALSE(Checked());
    EXPECT_TRUE(Names().empty());
}

// What the folder holds before; the check mark then; what it holds after choosing the command.
struct Before { const char* name; int target; };  // 0 this program, 1 the older copy, 2 another program
struct SwitchCase {
    const char* what;
    std::vector<Before> before;
    bool checked;
    std::vector<std::string> after;  // each left with its target: "name=target"
};

class StartWithWindowsCases : public StartWithWindows, public ::testing::WithParamInterface<SwitchCase> {
protected:
    std::string Target(int which) { return which == 0 ? program : which == 1 ? olderCopy : otherProgram; }
    std::string Which(const std::string& target) {
        for (int i = 0; i < 3; ++i)
            if (target == Target(i)) return i == 0 ? "this" : i == 1 ? "older" : "other";
        return target;
    }
};

TEST_P(StartWithWindowsCases, CheckMarkAndWhatTheCommandLeaves) {
    const SwitchCase& c = GetParam();
    for (const Before& b : c.before) Put(b.name, Target(b.target));
    EXPECT_EQ(Checked(), c.checked);
    SwitchStartWithWindows(startup, program);
    std::vector<std::string> after;
    for (const std::string& name : Names()) after.push_back(name + "=" + Which(TargetOf(name)));
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(Checked(), !c.checked);
}

INSTANTIATE_TEST_SUITE_P(Folders, StartWithWindowsCases, ::testing::Values(
    SwitchCase{"an older copy's shortcut by hand is replaced", {{"Shortcut to quorvel.lnk", 1}}, false,
               {"Quorvel.lnk=this"}},
    SwitchCase{"an older copy's shortcut of our name is written over", {{"Quorvel.lnk", 1}}, false,
               {"Quorvel.lnk=this"}},
    SwitchCase{"another program's shortcut stays", {{"Other.lnk", 2}}, false,
               {"Other.lnk=other", "Quorvel.lnk=this"}},
    SwitchCase{"a shortcut of this program under any name counts", {{"my start.lnk", 0}, {"Other.lnk", 2}}, true,
               {"Other.lnk=other"}},
    SwitchCase{"turned off, every copy's shortcut goes", {{"Quorvel.lnk", 0}, {"old.lnk", 1}}, true, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(StartWithWindows, FilesThatAreNoShortcutsOrNotLnkAreLeftAlone) {
    testenv::WriteFile(Join(startup, "notes.lnk"), "not a shortcut");
    Put("quorvel.lnk.bak", program);
    EXPECT_FALSE(Checked());
    SwitchStartWithWindows(startup, program);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Quorvel.lnk", "notes.lnk", "quorvel.lnk.bak"}));
}

TEST_F(StartWithWindows, FailuresRaiseWithTheFolderAsItWas) {
    try {
        SwitchStartWithWindows("", program);
        ADD_FAILURE() << "no error without a Startup folder";
    } catch (const EStartupShortcut& e) {
        EXPECT_STREQ(e.what(), "The Startup folder was not found, so Quorvel cannot start with Windows");
    }
    // A folder the shortcut cannot be written to.
    const std::string gone = Join(startup, "gone");
    try {
        SwitchStartWithWindows(gone, program);
        ADD_FAILURE() << "no error for a folder that cannot be written";
    } catch (const EStartupShortcut& e) {
        EXPECT_NE(std::string(e.what()).find(gone), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(platform::DirectoryExists(gone));
}
}  // namespace
