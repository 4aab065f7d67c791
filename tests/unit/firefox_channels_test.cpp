// Firefox's channels sharing one profiles.ini: which channel owns each profile, where each
// channel's executable is looked for (real files and registry values), and the command lines
// of a profile opened by its Name or by its folder.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestEnv.h"
#include "bookmarks/FirefoxInstalls.h"
#include "bookmarks/FirefoxChannels.h"
#include "controls/GoToWeb.h"
#include "bookmarks/OwnBrowser.h"
#include "bookmarks/WebAddress.h"
#include "platform/browser_command.h"
#include "platform/platform.h"
#ifndef _WIN32
#include "platform/portable/shell_substitute.h"
#endif

namespace {
const TSourceRow* FirefoxRow() { return FindSourceRow("Mozilla Firefox"); }

using platform::RegistryView;
using platform::RootKey;
using Channel = TFirefoxChannel;

// ---- Which channel owns a profile ----

TEST(FirefoxInstalls, SectionsInFileOrderWithTheirDefaults) {
    const std::string ini = "[General]\r\nStartWithLastProfile=1\r\n[Install308046B0AF4A39CB]\r\nDefault=Profiles/a.default-release\r\n"
                            "Locked=1\r\n[Profile0]\r\nDefault=1\r\nPath=Profiles/x\r\n[InstallE7CF176E110C211B]\r\n"
                            "  default = Profiles/b.dev-edition-default  \r\n[Install1]\r\n";
    const std::vector<firefox::Install> installs = firefox::ParseInstalls(ini);
    ASSERT_EQ(installs.size(), 3u);
    EXPECT_EQ(installs[0].hash, "308046B0AF4A39CB");
    EXPECT_EQ(installs[0].defaultPath, "Profiles/a.default-release");
    EXPECT_EQ(installs[1].hash, "E7CF176E110C211B");
    EXPECT_EQ(installs[1].defaultPath, "Profiles/b.dev-edition-default");  // a Profile's Default=1 is not an install's
    EXPECT_EQ(installs[2].defaultPath, "");
}

struct OwnerCase {
    const char* name;
    const char* profiles;  // [Profile] and [Install] sections
    std::vector<Channel> channels;  // of the profiles as ParseProfilesIni lists them
};
class FirefoxChannelOwner : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(FirefoxChannelOwner, OfEachProfile) {
    const OwnerCase& c = GetParam();
    const std::string folder = testenv::TempDir();
    std::string text = c.profiles;
    for (size_t at; (at = text.find("$F")) != std::string::npos;) text.replace(at, 2, folder);
    const std::vector<firefox::Install> installs = firefox::ParseInstalls(text);
    std::vector<Channel> channels;
    for (const firefox::Profile& p : firefox::ParseProfilesIni(text, folder))
        channels.push_back(firefox::ChannelOf(p, installs, folder));
    EXPECT_EQ(channels, c.channels);
}

INSTANTIATE_TEST_SUITE_P(Table, FirefoxChannelOwner, ::testing::Values(
    OwnerCase{"EachChannelsDefaultByItsName",
              "[Profile0]\nName=default-release\nIsRelative=1\nPath=Profiles/a1.default-release\n"
              "[Profile1]\nName=dev-edition-default\nIsRelative=1\nPath=Profiles/b2.dev-edition-default\n"
              "[Profile2]\nName=default-nightly\nIsRelative=1\nPath=Profiles/c3.default-nightly\n"
              "[Profile3]\nName=default\nIsRelative=1\nPath=Profiles/d4.default\n"
              "[Install308046B0AF4A39CB]\nDefault=Profiles/a1.default-release\n"
              "[InstallE7CF176E110C211B]\nDefault=Profiles/b2.dev-edition-default\n"
              "[Install6F193CCC56814779]\nDefault=Profiles/c3.default-nightly\n",
              {Channel::Release, Channel::DeveloperEdition, Channel::Nightly, Channel::Release}},
    // Names renamed in the profile manager keep their folder's; no install section is needed.
    OwnerCase{"ARenamedProfileByItsFolder",
              "[Profile0]\nName=Work\nIsRelative=1\nPath=Profiles/b2.dev-edition-default\n"
              "[Profile1]\nName=Play\nIsRelative=1\nPath=Profiles\\c3.DEFAULT-NIGHTLY\n",
              {Channel::DeveloperEdition, Channel::Nightly}},
    // A default made when its name was taken; names that only begin like one are not one.
    OwnerCase{"NumberedAndLookalikeNames",
              "[Profile0]\nName=default-nightly-1\nIsRelative=1\nPath=Profiles/e5.default-nightly-1\n"
              "[Profile1]\nName=default-nightly-old\nIsRelative=1\nPath=Profiles/f6.x\n"
              "[Profile2]\nName=dev-edition-defaults\nIsRelative=1\nPath=Profiles/g7.y\n"
              "[Profile3]\nName=my default-nightly\nIsRelative=1\nPath=Profiles/h8.z\n"
              "[Profile4]\nName=default-nightly-\nIsRelative=1\nPath=Profiles/i9.w\n",
              {Channel::Nightly, Channel::Release, Channel::Release, Channel::Release, Channel::Release}},
    // A full Path, and an install's Default written as one.
    OwnerCase{"AnAbsoluteProfileNamedByAnInstall",
              "[Profile0]\nName=Mine\nIsRelative=0\nPath=$F/Elsewhere/k1.default-nightly\n"
              "[Install6F193CCC56814779]\nDefault=$F/Elsewhere/k1.default-nightly\n",
              {Channel::Nightly}},
    // Two prerelease channels marked at once: neither may open it.
    OwnerCase{"TwoChannelsMarkedIsUnknown",
              "[Profile0]\nName=dev-edition-default\nIsRelative=1\nPath=Profiles/m2.default-nightly\n"
              "[Profile1]\nName=default-release\nIsRelative=1\nPath=Profiles/n3.dev-edition-default\n",
              {Channel::Unknown, Channel::DeveloperEdition}}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

// ---- Where each channel's executable is looked for ----

struct CandidateCase {
    const char* name;
    Channel channel;
    std::vector<std::string> appPaths;
    std::vector<std::string> candidates;
};
class FirefoxCandidates : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(FirefoxCandidates, InOrderAndNeverAnotherChannels) {
    const CandidateCase& c = GetParam();
    std::vector<std::string> expected;
    for (std::string path : c.candidates) {
        for (char& ch : path)
            if (ch == '|') ch = platform::kPathDelim;
        expected.push_back(path);
    }
    EXPECT_EQ(FirefoxExecutableCandidates(c.channel, {c.appPaths, "P64", "P86"}), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FirefoxCandidates, ::testing::Values(
    CandidateCase{"ReleaseAsBefore", Channel::Release, {"D:\\Apps\\ff\\firefox.exe", "", "C:\\PF\\Mozilla Firefox\\firefox.exe"},
                  {"D:\\Apps\\ff\\firefox.exe", "C:\\PF\\Mozilla Firefox\\firefox.exe",
                   "P64|Mozilla Firefox|firefox.exe", "P86|Mozilla Firefox|firefox.exe"}},
    // The installer that ran last owns App Paths: a prerelease's entry is not the release's.
    CandidateCase{"ReleaseSkipsPrereleaseEntries", Channel::Release,
                  {"C:\\PF\\Firefox Developer Edition\\firefox.exe", "C:\\PF\\firefox nightly\\firefox.exe"},
                  {"P64|Mozilla Firefox|firefox.exe", "P86|Mozilla Firefox|firefox.exe"}},
    CandidateCase{"DeveloperEditionOnlyInItsOwnFolders", Channel::DeveloperEdition,
                  {"C:\\PF\\Mozilla Firefox\\firefox.exe", "D:\\Firefox Developer Edition\\firefox.exe",
                   "C:\\PF\\Firefox Nightly\\firefox.exe"},
                  {"D:\\Firefox Developer Edition\\firefox.exe", "P64|Firefox Developer Edition|firefox.exe",
                   "P86|Firefox Developer Edition|firefox.exe"}},
    CandidateCase{"NightlyOnlyInItsOwnFolders", Channel::Nightly, {"C:\\PF\\Mozilla Firefox\\firefox.exe", "firefox.exe"},
                  {"P64|Firefox Nightly|firefox.exe", "P86|Firefox Nightly|firefox.exe"}},
    CandidateCase{"UnknownHasNone", Channel::Unknown, {"C:\\PF\\Firefox Nightly\\firefox.exe"}, {}}),
    [](const ::testing::TestParamInfo<CandidateCase>& info) { return std::string(info.param.name); });

constexpr char kVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const std::string kAppPaths = std::string(kVersion) + "\\App Paths\\firefox.exe";

// Both program folders pointed at fresh folders, as a 32-bit program sees a 64-bit system;
// firefox.exe's App Paths entries removed; all put back afterwards.
class FirefoxChannelSearch : public ::testing::Test {
protected:
    struct Saved { const char* name; std::string value; };
    void SetUp() override {
        const std::string dir = testenv::TempDir();
        programs64 = testenv::Join(dir, "P");
        programs86 = testenv::Join(dir, "X");
        testenv::MakeDir(programs64);
        testenv::MakeDir(programs86);
        for (Saved& s : saved) s.value = testenv::ReadRegString(RootKey::LocalMachine, kVersion, s.name);
        ClearAppPaths();  // first: the portable registry forgets everything then
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir", programs86);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramFilesDir (x86)", programs86);
        testenv::SetRegString(RootKey::LocalMachine, kVersion, "ProgramW6432Dir", programs64);
    }
    void TearDown() override {
        ClearAppPaths();
        for (const Saved& s : saved) {
            if (s.value.empty()) testenv::DeleteRegValue(RootKey::LocalMachine, kVersion, s.name);
            else testenv::SetRegString(RootKey::LocalMachine, kVersion, s.name, s.value);
        }
    }
    static void ClearAppPaths() {
        testenv::DeleteRegTree(RootKey::CurrentUser, kAppPaths);
        testenv::DeleteRegTree(RootKey::LocalMachine, kAppPaths);
        testenv::DeleteRegTree(RootKey::LocalMachine, kAppPaths, RegistryView::Bits64);
    }
    // firefox.exe made in 'folder' under 'base'.
    static std::string Install(const std::string& base, const std::string& folder) {
        const std::string dir = testenv::Join(base, folder);
        if (!platform::DirectoryExists(dir)) testenv::MakeDir(dir);
        const std::string exe = testenv::Join(dir, "firefox.exe");
        testenv::WriteFile(exe, "MZ");
        return exe;
    }
    static std::string Find(Channel channel) { return FindBrowserExecutable(TBrowserOrigin{FirefoxRow(), "p", {}, false, channel}); }
    std::string programs64, programs86;
    Saved saved[3] = {{"ProgramFilesDir", {}}, {"ProgramFilesDir (x86)", {}}, {"ProgramW6432Dir", {}}};
};

// With only the release installed, and App Paths naming it, a prerelease profile finds nothing
// (its links then open in the shell): the release would take the profile over.
TEST_F(FirefoxChannelSearch, APrereleaseProfileNeverOpensInTheRelease) {
    const std::string release = Install(programs64, "Mozilla Firefox");
    testenv::SetRegString(RootKey::CurrentUser, kAppPaths, "", release);
    EXPECT_EQ(Find(Channel::Release), release);
    EXPECT_EQ(FindBrowserExecutable(*FirefoxRow()), release);
    for (Channel c : {Channel::DeveloperEdition, Channel::Nightly, Channel::Unknown}) EXPECT_EQ(Find(c), "");
}

TEST_F(FirefoxChannelSearch, EachChannelInItsOwnFolder) {
    const std::string release = Install(programs64, "Mozilla Firefox");
    const std::string developer = Install(programs64, "Firefox Developer Edition");
    const std::string nightly = Install(programs86, "Firefox Nightly");  // a 32-bit build
    EXPECT_EQ(Find(Channel::Release), release);
    EXPECT_EQ(Find(Channel::DeveloperEdition), developer);
    EXPECT_EQ(Find(Channel::Nightly), nightly);
}

// Nightly installed last took App Paths, in a folder of its own choosing but its name: the
// release profile still opens in the release, and Nightly's is found through the entry.
TEST_F(FirefoxChannelSearch, AppPathsIsAHintOnly) {
    const std::string release = Install(programs86, "Mozilla Firefox");
    const std::string nightly = Install(testenv::TempDir(), "Firefox Nightly");
    testenv::SetRegString(RootKey::LocalMachine, kAppPaths, "", "\"" + nightly + "\"");
    EXPECT_EQ(Find(Channel::Release), release);
    EXPECT_EQ(FindBrowserExecutable(*FirefoxRow()), release);
    EXPECT_EQ(Find(Channel::Nightly), nightly);
    EXPECT_EQ(Find(Channel::DeveloperEdition), "");
}

#ifndef _WIN32
// The road a Nightly profile's link takes: nothing is started while only the release is
// installed (the caller then hands the link to the shell); Nightly's own once it is.
TEST_F(FirefoxChannelSearch, ANightlyLinkStartsNightlyOrNothing) {
    namespace pp = platform::portable;
    pp::ResetShell();
    Install(programs64, "Mozilla Firefox");
    TGoToWeb web(nullptr);
    web.Url = "http://n.example/";
    const std::string folder = testenv::Join(testenv::TempDir(), "n.Profile 1");
    const TBrowserOrigin origin{FirefoxRow(), folder, {}, true, Channel::Nightly};
    EXPECT_FALSE(web.ExecuteIn(origin));
    EXPECT_TRUE(pp::Shell().programs.empty());
    const std::string nightly = Install(programs64, "Firefox Nightly");
    EXPECT_TRUE(web.ExecuteIn(origin));
    ASSERT_EQ(pp::Shell().programs.size(), 1u);
    EXPECT_EQ(pp::Shell().programs[0].program, nightly);
    EXPECT_EQ(platform::SplitCommandLine(pp::Shell().programs[0].commandLine),
              (std::vector<std::string>{nightly, "--profile", folder, "-new-tab", "http://n.example/"}));
}
#endif

// ---- The command lines ----

struct FolderLineCase {
    const char* folder;
    const char* line;  // "" : refused
    std::vector<std::string> args;
};
class FirefoxFolderLines : public ::testing::TestWithParam<FolderLineCase> {};

constexpr char kExe[] = "C:\\Program Files\\Firefox Nightly\\firefox.exe";

TEST_P(FirefoxFolderLines, ExactlyTheseArguments) {
    const FolderLineCase& c = GetParam();
    const TBrowserOrigin origin{FirefoxRow(), c.folder, {}, true, Channel::Nightly};
    const std::string line = OwnBrowserCommandLine(origin, kExe, CheckedWebAddress("http://f.example/a b"));
    EXPECT_EQ(line, c.line);
    if (line.empty()) return;
    std::vector<std::string> args = platform::SplitCommandLine(line);
    ASSERT_FALSE(args.empty());
    EXPECT_EQ(args[0], kExe);
    args.erase(args.begin());
    EXPECT_EQ(args, c.args);
}

INSTANTIATE_TEST_SUITE_P(Table, FirefoxFolderLines, ::testing::Values(
    FolderLineCase{"C:\\Users\\A B\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\x.Profile 1",
                   "\"C:\\Program Files\\Firefox Nightly\\firefox.exe\" --profile "
                   "\"C:\\Users\\A B\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\x.Profile 1\" -new-tab \"http://f.example/a%20b\"",
                   {"--profile", "C:\\Users\\A B\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\x.Profile 1", "-new-tab",
                    "http://f.example/a%20b"}},
    FolderLineCase{"\\\\server\\share\\p",
                   "\"C:\\Program Files\\Firefox Nightly\\firefox.exe\" --profile \"\\\\server\\share\\p\" -new-tab "
                   "\"http://f.example/a%20b\"",
                   {"--profile", "\\\\server\\share\\p", "-new-tab", "http://f.example/a%20b"}},
    // A backslash before the closing quote would escape it; a quote or a control character
    // would end or split the argument; a folder that reads as an option is none.
    FolderLineCase{"C:\\p\\", "", {}},
    FolderLineCase{"C:\\p\" -no-remote \"q", "", {}},
    FolderLineCase{"C:\\p\tq", "", {}},
    FolderLineCase{"-safe-mode", "", {}},
    FolderLineCase{"", "", {}}));

// A folder beginning with "/" would read as an option where "/" does not begin a full path.
TEST(FirefoxFolderLines, AFolderThatReadsAsAnOptionWhereSlashIsNoRoot) {
    const TBrowserOrigin origin{FirefoxRow(), "/safe-mode", {}, true, Channel::Release};
    EXPECT_EQ(OwnBrowserCommandLine(origin, kExe, "http://f.example/").empty(), platform::kPathDelim != '/');
}

// By Name, as before, whatever the channel: the channel chooses the executable only.
TEST(FirefoxFolderLines, ByNameInAnyChannel) {
    const TBrowserOrigin origin{FirefoxRow(), "dev-edition-default", {}, false, Channel::DeveloperEdition};
    EXPECT_EQ(OwnBrowserCommandLine(origin, "C:\\d\\firefox.exe", "http://f.example/"),
              "\"C:\\d\\firefox.exe\" -P \"dev-edition-default\" -new-tab \"http://f.example/\"");
}

}  // namespace
