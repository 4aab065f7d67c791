// A 64-bit browser seen from this 32-bit program: its App Paths entry in the machine's 64-bit
// registry view, its folder under the 64-bit Program Files (ProgramW6432Dir), and entries that
// name their place through environment variables.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "TestEnv.h"
#include "bookmarks/OwnBrowser.h"
#include "platform/platform.h"

namespace {
using platform::RegistryView;
using platform::RootKey;
constexpr char kVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const std::string kFirefoxAppPaths = std::string(kVersion) + "\\App Paths\\firefox.exe";
constexpr char kVariable[] = "QUORVEL_TEST_APPS";

// As a 32-bit program sees a 64-bit system: ProgramFilesDir is the x86 folder, the 64-bit one is
// ProgramW6432Dir. Local AppData and the folders are fresh; the values are put back afterwards.
class InstallViews : public ::testing::Test {
protected:
    struct Saved { RootKey root; const char* key; const char* name; std::string value; };

    void SetUp() override {
        const std::string dir = testenv::TempDir();
        for (auto [code, path] : {std::pair{'L', &local}, {'P', &programs64}, {'X', &programs86}, {'T', &other}}) {
            *path = testenv::Join(dir, std::string(1, code));
            testenv::MakeDir(*path);
        }
        saved = {{RootKey::CurrentUser, kShellFolders, "Local AppData", {}},
                 {RootKey::LocalMachine, kVersion, "ProgramFilesDir", {}},
                 {RootKey::LocalMachine, kVersion, "ProgramFilesDir (x86)", {}},
                 {RootKey::LocalMachine, kVersion, "ProgramW6432Dir", {}}};
        for (Saved& s : saved) s.value = testenv::ReadRegString(s.root, s.key, s.name);
        ClearAppPaths();  // first: the portable registry forgets everything then
        testenv::SetRegString(RootKey::CurrentUser, kShellFolders, "Local AppData", local);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir", programs86);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir (x86)", programs86);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramW6432Dir", programs64);
        testenv::SetEnvironmentValue(kVariable, other);
    }
    void TearDown() override {
        ClearAppPaths();
        for (const Saved& s : saved) {
            if (s.value.empty())
                testenv::DeleteRegValue(s.root, s.key, s.name);
            else
                testenv::SetRegString(s.root, s.key, s.name, s.value);
        }
        testenv::SetEnvironmentValue(kVariable, "");
    }
    static void ClearAppPaths() {
        testenv::DeleteRegTree(RootKey::CurrentUser, kFirefoxAppPaths);
        testenv::DeleteRegTree(RootKey::LocalMachine, kFirefoxAppPaths);
        testenv::DeleteRegTree(RootKey::LocalMachine, kFirefoxAppPaths, RegistryView::Bits64);
    }
    // "P:a/b.exe": a file made under the 64-bit Program Files (X: x86, L: Local AppData, T: elsewhere).
    std::string Place(const std::string& where) {
        std::string path = where[0] == 'L' ? local : where[0] == 'P' ? programs64 : where[0] == 'X' ? programs86 : other;
        std::string rest = where.substr(2);
        for (size_t cut; (cut = rest.find('/')) != std::string::npos; rest = rest.substr(cut + 1)) {
            path = testenv::Join(path, rest.substr(0, cut));
            if (!platform::DirectoryExists(path)) testenv::MakeDir(path);
        }
        return testenv::Join(path, rest);
    }
    std::string Make(const std::string& where) {
        const std::string path = Place(where);
        testenv::WriteFile(path, "MZ");
        return path;
    }

    std::string local, programs64, programs86, other;
    std::vector<Saved> saved;
};

TEST_F(InstallViews, TheSixtyFourBitProgramFolderComesBeforeTheX86One) {
    const std::string x86 = Make("X:Mozilla Firefox/firefox.exe");
    const std::string x64 = Make("P:Mozilla Firefox/firefox.exe");
    EXPECT_EQ(FindBrowserExecutable(*FindSourceRow("Mozilla Firefox")), x64);
    testenv::RemoveFile(x64);
    EXPECT_EQ(FindBrowserExecutable(*FindSourceRow("Mozilla Firefox")), x86);
}

TEST_F(InstallViews, WithoutASixtyFourBitFolderProgramFilesDirIsTheProgramFolder) {
    testenv::DeleteRegValue(RootKey::LocalMachine, kVersion, "ProgramW6432Dir");
    testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir", programs64);
    const std::string path = Make("P:Google/Chrome/Application/chrome.exe");
    EXPECT_EQ(FindBrowserExecutable(*FindSourceRow("Google Chrome")), path);
}

// App Paths entries written in this order (on a 32-bit system the later of two machine entries
// is the one left); the one marked '*' is the one expected.
struct Entry {
    RootKey root;
    RegistryView view;
    const char* where;  // as Place takes it, made; "missing": a file that does not exist
    bool expandable = false;  // stored as REG_EXPAND_SZ through the test's variable
};
struct AppPathsCase {
    const char* name;
    std::vector<Entry> entries;
    const char* expected;  // a place, or "" for none found
};
class AppPathsViews : public InstallViews, public ::testing::WithParamInterface<AppPathsCase> {};

TEST_P(AppPathsViews, FirstEntryNamingAFile) {
    for (const Entry& e : GetParam().entries) {
        const std::string where = e.where;
        const std::string path = where == "missing" ? Place("T:gone/firefox.exe") : Make(where);
        if (e.expandable) {
            const std::string stored = "%" + std::string(kVariable) + "%" + path.substr(other.size());
            testenv::SetRegValue(e.root, kFirefoxAppPaths, "", platform::RegExpandSz, stored, e.view);
        } else {
            testenv::SetRegString(e.root, kFirefoxAppPaths, "", path, e.view);
        }
    }
    const std::string expected = *GetParam().expected ? Place(GetParam().expected) : "";
    EXPECT_EQ(FindBrowserExecutable(*FindSourceRow("Mozilla Firefox")), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppPathsViews,
    ::testing::Values(
        AppPathsCase{"MachineSixtyFourBitViewOnly", {{RootKey::LocalMachine, RegistryView::Bits64, "T:ff64/firefox.exe"}},
                     "T:ff64/firefox.exe"},
        AppPathsCase{"SixtyFourBitViewFirst",
                     {{RootKey::LocalMachine, RegistryView::Default, "T:ff32/firefox.exe"},
                      {RootKey::LocalMachine, RegistryView::Bits64, "T:ff64/firefox.exe"}},
                     "T:ff64/firefox.exe"},
        AppPathsCase{"ThirtyTwoBitViewWhenTheOtherNamesNoFile",
                     {{RootKey::LocalMachine, RegistryView::Bits64, "missing"},
                      {RootKey::LocalMachine, RegistryView::Default, "T:ff32/firefox.exe"}},
                     "T:ff32/firefox.exe"},
        AppPathsCase{"TheUsersBeforeTheMachines",
                     {{RootKey::LocalMachine, RegistryView::Bits64, "T:ff64/firefox.exe"},
                      {RootKey::CurrentUser, RegistryView::Default, "T:user/firefox.exe"}},
                     "T:user/firefox.exe"},
        AppPathsCase{"ExpandedUserEntry", {{RootKey::CurrentUser, RegistryView::Default, "T:env/firefox.exe", true}},
                     "T:env/firefox.exe"},
        AppPathsCase{"ExpandedMachineEntry", {{RootKey::LocalMachine, RegistryView::Bits64, "T:env64/firefox.exe", true}},
                     "T:env64/firefox.exe"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
