// The one road of a chosen link against the recording shell service: the address checked once,
// each road tried once in order, the fallback told by the result, a refused address kept from
// every road.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "TestEnv.h"
#include "controls/GoToWeb.h"
#include "controls/LinkOpener.h"
#include "bookmarks/WebAddress.h"
#include "platform/portable/portable.h"
#include "platform/portable/shell_substitute.h"
#include "platform/registry.h"

namespace {
namespace pp = platform::portable;

// Only the check makes an address a road takes, so no road can be handed one unchecked.
static_assert(!std::is_constructible_v<TWebAddress, std::string>);
static_assert(!std::is_constructible_v<TWebAddress, const char*>);

constexpr char kAppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\chrome.exe";

class LinkOpener : public ::testing::Test {
protected:
    void SetUp() override {
        pp::Reset();
        chrome = testenv::Join(testenv::TempDir(), "chrome.exe");
        testenv::WriteFile(chrome, "MZ");
        testenv::SetRegString(platform::RootKey::CurrentUser, kAppPaths, "", chrome);
        launcher.BrowserState = gwMinimized;  // tells the launcher's state from the shell's
    }
    void TearDown() override {
        testenv::DeleteRegTree(platform::RootKey::CurrentUser, kAppPaths);
        testenv::RemoveFile(chrome);
        pp::Reset();
    }
    TGoToWeb launcher{nullptr};
    TLinkOpener opener{launcher};
    std::string chrome;
};

struct RoadCase {
    const char* name;
    const char* profile;  // the link's Chrome profile; nullptr: a link without an origin
    bool starts;          // the own browser's start succeeds
    std::intptr_t shell;  // the shell's answer
    bool launches;        // the launcher's start succeeds
    TLinkRoad road;
    std::size_t programs, executes, browsers;
};

TEST_F(LinkOpener, EachRoadOnceInOrderUntilOneTakesIt) {
    const RoadCase cases[] = {
        {"own browser starts", "Profile 2", true, 42, true, TLinkRoad::OwnBrowser, 1, 0, 0},
        {"own browser fails", "Profile 2", false, 42, true, TLinkRoad::Shell, 1, 1, 0},
        {"own browser and shell fail", "Profile 2", false, 32, true, TLinkRoad::Launcher, 1, 1, 1},
        {"a profile that may not go on a command line", "Pro\"file", true, 42, true, TLinkRoad::Shell, 0, 1, 0},
        {"no origin", nullptr, true, 42, true, TLinkRoad::Shell, 0, 1, 0},
        {"no origin, shell fails", nullptr, true, 2, true, TLinkRoad::Launcher, 0, 1, 1},
        {"everything fails", nullptr, true, 0, false, TLinkRoad::Launcher, 0, 1, 1},
    };
    for (const RoadCase& c : cases) {
        pp::ResetShell();
        pp::SetProgramResult(c.starts);
        pp::SetShellResult(c.shell);
        pp::SetBrowserResult(c.launches);
        TLink link{"x", " http://a.example/x y", std::nullopt};
        if (c.profile) link.Origin = TBrowserOrigin{FindSourceRow("Google Chrome"), c.profile};
        EXPECT_EQ(opener.Open(link), c.road) << c.name;

        // Every road tried was handed the same trimmed and encoded address.
        const pp::ShellLog& log = pp::Shell();
        ASSERT_EQ(log.programs.size(), c.programs) << c.name;
        ASSERT_EQ(log.executes.size(), c.executes) << c.name;
        ASSERT_EQ(log.launches.size(), c.browsers) << c.name;
        if (c.programs) {
            EXPECT_EQ(log.programs[0].program, chrome);
            EXPECT_EQ(log.programs[0].commandLine, "\"" + chrome +
                      "\" --profile-directory=\"Profile 2\" --single-argument http://a.example/x%20y");
            EXPECT_EQ(log.programs[0].showCommand, platform::SwShowMinimized);
        }
        if (c.executes) {
            EXPECT_EQ(log.executes[0].file, "http://a.example/x%20y") << c.name;
            EXPECT_EQ(log.executes[0].operation, "open");
            EXPECT_EQ(log.executes[0].owner, pp::kDesktopWindow);
            EXPECT_EQ(log.executes[0].showCommand, platform::SwShowNormal);
        }
        if (c.browsers) {
            EXPECT_EQ(log.launches[0].url, "http://a.example/x%20y") << c.name;
            EXPECT_EQ(log.launches[0].showCommand, platform::SwShowMinimized);
        }
    }
    EXPECT_EQ(launcher.Url, "") << "the address is handed on, not parked in the launcher";
}

TEST_F(LinkOpener, NoExecutableFoundGoesToTheShell) {
    testenv::RemoveFile(chrome);
    EXPECT_EQ(opener.Open({"b", "http://b.example/", TBrowserOrigin{FindSourceRow("Google Chrome"), "Default"}}),
              TLinkRoad::Shell);
    EXPECT_TRUE(pp::Shell().programs.empty());
    ASSERT_EQ(pp::Shell().executes.size(), 1u);
    EXPECT_EQ(pp::Shell().executes[0].file, "http://b.example/");
}

TEST_F(LinkOpener, ARefusedAddressReachesNoRoad) {
    // Every road would fail, so a refused address that slipped through would reach all three.
    pp::SetProgramResult(false);
    pp::SetShellResult(2);
    const TBrowserOrigin origin{FindSourceRow("Google Chrome"), "Default"};
    for (const char* url : {"C:\\windows\\notepad.exe", "\\\\server\\share\\x.exe", "N/A", "file:///c:/x.exe",
                            "javascript:alert(1)", "", " ", "c:http://x.example/"}) {
        EXPECT_EQ(opener.Open({"x", url, origin}), TLinkRoad::Refused) << url;
        EXPECT_EQ(opener.Open({"x", url, std::nullopt}), TLinkRoad::Refused) << url;
    }
    EXPECT_TRUE(pp::Shell().programs.empty());
    EXPECT_TRUE(pp::Shell().executes.empty());
    EXPECT_TRUE(pp::Shell().launches.empty());
}
}  // namespace
