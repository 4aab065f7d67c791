// A bookmark's own browser: the executable search over App Paths and the install folders, with
// real files and registry values, and the command lines for a profile and an address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "bookmarks/OwnBrowser.h"
#include "bookmarks/WebAddress.h"
#include "platform/browser_command.h"
#include "platform/platform.h"

namespace {
using platform::RootKey;
using Args = std::vector<std::string>;

struct LineCase {
    const TSourceRow* browser;
    const char* profile;
    const char* address;  // as the bookmark holds it
    const char* line;     // "" : refused
    Args args;            // as the browser reads its command line, after the program
};
class OwnBrowserLines : public ::testing::TestWithParam<LineCase> {};

constexpr char kExe[] = "C:\\Program Files\\B\\b.exe";

TEST_P(OwnBrowserLines, ExactlyTheseArguments) {
    const LineCase& c = GetParam();
    const std::string line = OwnBrowserCommandLine({c.browser, c.profile, {}}, kExe, CheckedWebAddress(c.address));
    EXPECT_EQ(line, c.line);
    if (line.empty()) return;
    Args args = platform::SplitCommandLine(line);
    ASSERT_FALSE(args.empty());
    EXPECT_EQ(args[0], kExe);
    args.erase(args.begin());
    EXPECT_EQ(args, c.args);
}

INSTANTIATE_TEST_SUITE_P(Table, OwnBrowserLines, ::testing::Values(
    LineCase{FindSourceRow("Google Chrome"), "Profile 1", "http://a.example/",
             "\"C:\\Program Files\\B\\b.exe\" --profile-directory=\"Profile 1\" --single-argument http://a.example/",
             {"--profile-directory=Profile 1", "--single-argument", "http://a.example/"}},
    LineCase{FindSourceRow("Microsoft Edge"), "Default", "https://e.example/?q=1&r=2",
             "\"C:\\Program Files\\B\\b.exe\" --profile-directory=\"Default\" --single-argument https://e.example/?q=1&r=2",
             {"--profile-directory=Default", "--single-argument", "https://e.example/?q=1&r=2"}},
    LineCase{FindSourceRow("Vivaldi"), "Profil \xC3\xA9t\xC3\xA9", "http://v.example/",
             "\"C:\\Program Files\\B\\b.exe\" --profile-directory=\"Profil \xC3\xA9t\xC3\xA9\" --single-argument http://v.example/",
             {"--profile-directory=Profil \xC3\xA9t\xC3\xA9", "--single-argument", "http://v.example/"}},
    LineCase{FindSourceRow("Opera"), "", "http://o.example/a b",
             "\"C:\\Program Files\\B\\b.exe\" -- \"http://o.example/a%20b\"", {"--", "http://o.example/a%20b"}},
    LineCase{FindSourceRow("Mozilla Firefox"), "Work and play \xC3\xBC", "http://f.example/",
             "\"C:\\Program Files\\B\\b.exe\" -P \"Work and play \xC3\xBC\" -new-tab \"http://f.example/\"",
             {"-P", "Work and play \xC3\xBC", "-new-tab", "http://f.example/"}},
    // Hostile addresses stay one argument that cannot read as a switch.
    LineCase{FindSourceRow("Google Chrome"), "Default", "http://a.example/ --incognito \"x",
             "\"C:\\Program Files\\B\\b.exe\" --profile-directory=\"Default\" --single-argument "
             "http://a.example/%20--incognito%20%22x",
             {"--profile-directory=Default", "--single-argument", "http://a.example/%20--incognito%20%22x"}},
    LineCase{FindSourceRow("Mozilla Firefox"), "p", " http://f.example/x\\",
             "\"C:\\Program Files\\B\\b.exe\" -P \"p\" -new-tab \"http://f.example/x\\\\\"",
             {"-P", "p", "-new-tab", "http://f.example/x\\"}},
    LineCase{FindSourceRow("Opera"), "", "http://o.example/\"\t-x\\",
             "\"C:\\Program Files\\B\\b.exe\" -- \"http://o.example/%22%09-x\\\\\"", {"--", "http://o.example/%22%09-x\\"}},
    // Profiles that could end or split their argument are never put on the line.
    LineCase{FindSourceRow("Google Chrome"), "Pro\"file", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Google Chrome"), "Profile\\", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Brave"), "Pro\tfile", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Chromium"), "x\x7F", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Google Chrome"), "", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Microsoft Edge"), "x --single-argument file:///c:/", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Mozilla Firefox"), "a\" -no-remote \"b", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Mozilla Firefox"), "name\\", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Mozilla Firefox"), "line\nbreak", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Mozilla Firefox"), "", "http://a.example/", "", {}},
    // Folder names that would leave the user-data folder, and names the browser would take for
    // an option, were refused by the readers; they are refused here too.
    LineCase{FindSourceRow("Google Chrome"), "..", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Microsoft Edge"), "..\\Other", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Brave"), "a/b", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Vivaldi"), "a\\b", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Chromium"), "C:", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Google Chrome"), "-Profile", "http://a.example/",
             "\"C:\\Program Files\\B\\b.exe\" --profile-directory=\"-Profile\" --single-argument http://a.example/",
             {"--profile-directory=-Profile", "--single-argument", "http://a.example/"}},
    LineCase{FindSourceRow("Mozilla Firefox"), "-safe-mode", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Mozilla Firefox"), "-P", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Mozilla Firefox"), "/safe-mode", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Mozilla Firefox"), "/P", "http://a.example/", "", {}},
    LineCase{FindSourceRow("Mozilla Firefox"), "a/b", "http://f.example/",
             "\"C:\\Program Files\\B\\b.exe\" -P \"a/b\" -new-tab \"http://f.example/\"",
             {"-P", "a/b", "-new-tab", "http://f.example/"}},
    LineCase{FindSourceRow("Mozilla Firefox"), "a-b", "http://f.example/",
             "\"C:\\Program Files\\B\\b.exe\" -P \"a-b\" -new-tab \"http://f.example/\"",
             {"-P", "a-b", "-new-tab", "http://f.example/"}}));

TEST(OwnBrowserLine, NoExecutableNoLine) {
    EXPECT_EQ(OwnBrowserCommandLine({FindSourceRow("Opera"), "", {}}, "", "http://a.example/"), "");
    EXPECT_EQ(OwnBrowserCommandLine({FindSourceRow("Opera"), "", {}}, "C:\\a\"b.exe", "http://a.example/"), "");
}

// ---- The executable search ----

constexpr char kVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
std::string AppPathsKey(const std::string& file) { return std::string(kVersion) + "\\App Paths\\" + file; }

// Local AppData and both Program Files folders pointed at fresh folders; App Paths entries of
// the browsers' file names removed; all put back afterwards.
struct TInstallHarness {
    TInstallHarness() {
        const std::string dir = testenv::TempDir();
        for (auto& [code, path] : {std::pair<char, std::string*>{'L', &local}, {'P', &programs}, {'X', &programs86}}) {
            *path = testenv::Join(dir, std::string(1, code));
            testenv::MakeDir(*path);
        }
        oldLocal = testenv::ReadRegString(RootKey::CurrentUser, kShellFolders, "Local AppData");
        oldPrograms = testenv::ReadRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir");
        oldPrograms86 = testenv::ReadRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir (x86)");
        ClearAppPaths();  // first: the portable registry forgets everything then
        testenv::SetRegString(RootKey::CurrentUser, kShellFolders, "Local AppData", local);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir", programs);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir (x86)", programs86);
    }
    ~TInstallHarness() {
        ClearAppPaths();
        testenv::SetRegString(RootKey::CurrentUser, kShellFolders, "Local AppData", oldLocal);
        // A value that was not there goes again: Wine takes an empty "(x86)" folder for the
        // process's %ProgramFiles%.
        for (auto [name, old] : {std::pair{"ProgramFilesDir", &oldPrograms}, {"ProgramFilesDir (x86)", &oldPrograms86}}) {
            if (old->empty()) testenv::DeleteRegValue(RootKey::LocalMachine, kVersion, name);
            else testenv::SetRegString(RootKey::LocalMachine, kVersion, name, *old);
        }
    }
    static void ClearAppPaths() {
        for (const char* file : {"chrome.exe", "msedge.exe", "brave.exe", "vivaldi.exe", "launcher.exe", "firefox.exe"})
            for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
                testenv::DeleteRegTree(root, AppPathsKey(file));
    }
    // "L:a/b/c.exe" : a file under Local AppData (P: Program Files, X: Program Files (x86), T: elsewhere).
    std::string Place(const std::string& where) {
        std::string path = where[0] == 'L' ? local : where[0] == 'P' ? programs : where[0] == 'X' ? programs86 : other();
        std::string rest = where.substr(2);
        for (size_t cut; (cut = rest.find('/')) != std::string::npos; rest = rest.substr(cut + 1)) {
            path = testenv::Join(path, rest.substr(0, cut));
            if (!platform::DirectoryExists(path)) testenv::MakeDir(path);
        }
        path = testenv::Join(path, rest);
        testenv::WriteFile(path, "MZ");
        return path;
    }
    std::string other() {
        if (elsewhere.empty()) elsewhere = testenv::TempDir();
        return elsewhere;
    }
    std::string local, programs, programs86, elsewhere, oldLocal, oldPrograms, oldPrograms86;
};

struct SearchCase {
    const char* name;
    const TSourceRow* browser;
    std::vector<const char*> files;  // placed in this order; the one expected is marked by a leading '*'
    const char* currentUserAppPath;  // a place as Place takes it (existing) or "missing"; "" for none
    const char* machineAppPath;
};
class ExecutableSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ExecutableSearch, FirstExistingFileInOrder) {
    const SearchCase& c = GetParam();
    TInstallHarness h;
    std::string expected;
    for (const char* where : c.files) {
        const bool wanted = where[0] == '*';
        const std::string path = h.Place(where + (wanted ? 1 : 0));
        if (wanted) expected = path;
    }
    const char* file = c.browser == FindSourceRow("Mozilla Firefox") ? "firefox.exe" : "chrome.exe";
    struct { RootKey root; const char* where; } appPaths[] = {{RootKey::CurrentUser, c.currentUserAppPath},
                                                           {RootKey::LocalMachine, c.machineAppPath}};
    for (auto& a : appPaths) {
        std::string where = a.where;
        if (where.empty()) continue;
        const bool wanted = where[0] == '*';
        if (wanted) where.erase(0, 1);
        const bool quoted = where[0] == '"';
        if (quoted) where.erase(0, 1);
        std::string path = where == "missing" ? testenv::Join(h.other(), "gone.exe") : h.Place(where);
        if (wanted) expected = path;
        testenv::SetRegString(a.root, AppPathsKey(file), "", quoted ? "\"" + path + "\"" : path);
    }
    EXPECT_EQ(FindBrowserExecutable(*c.browser), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ExecutableSearch, ::testing::Values(
    SearchCase{"ChromeLocalFirst", FindSourceRow("Google Chrome"),
               {"X:Google/Chrome/Application/chrome.exe", "P:Google/Chrome/Application/chrome.exe",
                "*L:Google/Chrome/Application/chrome.exe"}, "", ""},
    SearchCase{"ChromeProgramFilesBeforeX86", FindSourceRow("Google Chrome"),
               {"X:Google/Chrome/Application/chrome.exe", "*P:Google/Chrome/Application/chrome.exe"}, "", ""},
    SearchCase{"ChromeX86Last", FindSourceRow("Google Chrome"), {"*X:Google/Chrome/Application/chrome.exe"}, "", ""},
    SearchCase{"AppPathsOfTheUserFirst", FindSourceRow("Google Chrome"),
               {"L:Google/Chrome/Application/chrome.exe"}, "*T:user/chrome.exe", "T:machine/chrome.exe"},
    SearchCase{"AppPathsOfTheMachineWhenTheUsersIsGone", FindSourceRow("Google Chrome"),
               {"L:Google/Chrome/Application/chrome.exe"}, "missing", "*\"T:machine/chrome.exe"},
    SearchCase{"FoldersWhenNoAppPathsFileExists", FindSourceRow("Google Chrome"),
               {"*P:Google/Chrome/Application/chrome.exe"}, "missing", "missing"},
    SearchCase{"EdgeX86BeforeProgramFiles", FindSourceRow("Microsoft Edge"),
               {"P:Microsoft/Edge/Application/msedge.exe", "*X:Microsoft/Edge/Application/msedge.exe"}, "", ""},
    SearchCase{"BraveNotInX86", FindSourceRow("Brave"), {"X:BraveSoftware/Brave-Browser/Application/brave.exe"}, "", ""},
    SearchCase{"VivaldiProgramFiles", FindSourceRow("Vivaldi"), {"*P:Vivaldi/Application/vivaldi.exe"}, "", ""},
    // chrome.exe of App Paths is Chrome's, not Chromium's.
    SearchCase{"ChromiumIgnoresAppPaths", FindSourceRow("Chromium"), {}, "T:user/chrome.exe", "T:machine/chrome.exe"},
    SearchCase{"ChromiumLocalOnly", FindSourceRow("Chromium"),
               {"P:Chromium/Application/chrome.exe", "*L:Chromium/Application/chrome.exe"}, "", ""},
    SearchCase{"OperaLocalOnly", FindSourceRow("Opera"), {"P:Programs/Opera/launcher.exe", "*L:Programs/Opera/launcher.exe"}, "", ""},
    SearchCase{"FirefoxProgramFiles", FindSourceRow("Mozilla Firefox"),
               {"L:Mozilla Firefox/firefox.exe", "X:Mozilla Firefox/firefox.exe", "*P:Mozilla Firefox/firefox.exe"}, "", ""},
    SearchCase{"FirefoxAppPaths", FindSourceRow("Mozilla Firefox"), {"P:Mozilla Firefox/firefox.exe"}, "", "*T:ff/firefox.exe"},
    SearchCase{"NothingInstalled", FindSourceRow("Mozilla Firefox"), {"L:Mozilla Firefox/firefox.exe"}, "missing", ""}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

}  // namespace
