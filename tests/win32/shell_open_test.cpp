// Links opened under Wine: the hyperlink label's click goes through the shell's "open" and the
// browser launcher starts the registered browser, both reaching the http/https handler of a
// private prefix, where the capture program stands in for a browser. The shared prefix keeps
// its own handler: the cases run in a second process inside the private prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "controls/GoToWeb.h"
#include "controls/RUrllabel.h"
#include "bookmarks/WebAddress.h"
#include "framework/Application.h"
#include "framework/Forms.h"
#include "platform/browser_command.h"
#include "platform/shell.h"
#include "framework/window.h"
#include "unix_side.h"

namespace {
using unixside::Env;
using unixside::Pump;

constexpr const char* kChildVariable = "QUORVEL_SHELL_CAPTURE";  // the capture file, in the child

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool ClassesKeyExists(const char* path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

const std::vector<std::string> kExpectedCaptures = {
    "http://www.example.com/quorvel?a=1&b=2",
    "http://www.example.com/from-label",
    "https://secure.example.com/a%20b",
    "http://www.example.com/launcher?q=%22one%20argument%22%20&%20more",
    // A Favorites address that used to start the browser with three arguments, by both roads.
    "http://q.example/a%22%20--new-window%20%22C:\\x.bat",
    "http://q.example/b%22%20--new-window%20%22C:\\x.bat",
    // The main window's fallback: the shell has no nntp handler, the launcher takes the link.
    "nntp://news.example.com/fallback",
    // The unquoted registration: its own argument as registered, then the address.
    "-nohome",
    "http://www.example.com/unquoted-program",
    "http://www.example.com/clicked",
    "http://www.example.com/shell-answer",
};

// Prepares the private prefix (a copy of the shared one, made once), registers the capture
// program there and runs the cases below in it; then checks what the capture program got.
TEST(ShellOpenUnderWine, LinksReachTheRegisteredHandler) {
    const std::string source = Env("QUORVEL_SOURCE_DIR"), binary = Env("QUORVEL_BINARY_DIR");
    const std::string shared = Env("WINEPREFIX");
    if (source.empty() || binary.empty() || shared.empty())
        GTEST_SKIP() << "run through ctest (QUORVEL_SOURCE_DIR, QUORVEL_BINARY_DIR, WINEPREFIX)";
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string selfUnix = self;
    ASSERT_EQ(selfUnix.rfind("Z:\\", 0), 0u) << "the test program must be reachable through Z:";
    selfUnix = selfUnix.substr(2);
    std::replace(selfUnix.begin(), selfUnix.end(), '\\', '/');

    unixside::UnixSide unix;
    const std::string prefix = binary + "/wineprefix-shell";
    const std::string capture = unix.Dir() + "/captured.txt";
    const std::string log = unix.Dir() + "/child.log";
    const std::string rc = unix.Dir() + "/child.rc";
    unix.Run("set -e; P='" + prefix + "'; "
             "if [ ! -f \\\"$P/system.reg\\\" ]; then rm -rf \\\"$P.tmp\\\"; cp -a '" + shared +
             "' \\\"$P.tmp\\\"; mv \\\"$P.tmp\\\" \\\"$P\\\"; fi; "
             "sh '" + source + "/tests/support/register_capture.sh' \\\"$P\\\" '" + binary +
             "/tests/capture.exe' '" + capture + "'; "
             // The child runs every case of its own, whichever shard of this program we are.
             "WINEPREFIX=\\\"$P\\\" " + kChildVariable + "='" + capture +
             "' env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX wine '" + selfUnix +
             "' --gtest_also_run_disabled_tests --gtest_filter='DISABLED_ShellInPrivatePrefix.*' > '" +
             log + "' 2>&1; echo $? > '" + rc + "'",
             240);
    EXPECT_EQ(unixside::ReadAll(rc), "0\n") << unixside::ReadAll(log);

    // The capture program runs on its own after the shell returned: wait for all of it.
    std::vector<std::string> got;
    for (int i = 0; i < 100; ++i) {
        got = Lines(unixside::ReadAll(capture));
        if (got.size() >= kExpectedCaptures.size()) break;
        Sleep(100);
    }
    std::vector<std::string> expected = kExpectedCaptures;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected) << unixside::ReadAll(log);
}

// ---- Run only in the child, inside the private prefix ----
class DISABLED_ShellInPrivatePrefix : public ::testing::Test {
protected:
    void SetUp() override {
        if (Env(kChildVariable).empty()) GTEST_SKIP() << "runs inside the private prefix only";
    }
};

TEST_F(DISABLED_ShellInPrivatePrefix, LabelClickOpensItsTarget) {
    TRUrllabel label(nullptr);
    label.UrlType = TUrlType::Custom;
    label.SetURL("http://www.example.com/quorvel?a=1&b=2");
    EXPECT_NO_THROW(label.Click());
    label.UrlType = TUrlType::Http;
    label.SetURL("www.example.com/from-label");
    EXPECT_NO_THROW(label.Click());
    label.UrlType = TUrlType::Custom;
    label.SetURL("https://secure.example.com/a b");
    EXPECT_NO_THROW(label.Click());

    // The shell's own answer for a registered handler.
    platform::ShellExecuteRequest r;
    r.owner = platform::DesktopWindow();
    r.operation = "open";
    r.file = "http://www.example.com/shell-answer";
    EXPECT_GT(platform::ExecuteShell(r), 32);
    r.file = "Z:\\nonexistent\\nothing.exe";
    EXPECT_LE(platform::ExecuteShell(r), 32);
}

TEST_F(DISABLED_ShellInPrivatePrefix, HostileAddressesArriveAsOneArgument) {
    TRUrllabel label(nullptr);
    label.UrlType = TUrlType::Custom;
    label.SetURL("http://q.example/a\" --new-window \"C:\\x.bat");
    EXPECT_NO_THROW(label.Click());
    TGoToWeb web(nullptr);
    web.Url = " http://q.example/b\" --new-window \"C:\\x.bat";  // as a hotlist's "URL= " gives it
    EXPECT_TRUE(web.Execute());
}

std::string HttpCommand() {
    char buf[2048];
    LONG size = sizeof buf;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", buf, &size) != ERROR_SUCCESS) return "";
    return buf;
}

void SetHttpCommand(const std::string& command) {
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", REG_SZ, command.c_str(),
                           static_cast<DWORD>(command.size())),
              ERROR_SUCCESS);
}

// A browser registered without quotes under a folder with blanks, as older installers left it.
TEST_F(DISABLED_ShellInPrivatePrefix, LauncherFindsAnUnquotedProgram) {
    const std::string registered = HttpCommand();
    std::vector<std::string> args = platform::SplitCommandLine(registered);
    ASSERT_EQ(args.size(), 3u) << registered;  // capture program, capture file, "%1"
    const std::string folder = "C:\\Program Files\\Quorvel Capture";
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(args[0].c_str(), (folder + "\\capture.exe").c_str(), FALSE));
    SetHttpCommand(folder + "\\capture.exe " + platform::QuoteArgument(args[1]) + " -nohome %1");
    TGoToWeb web(nullptr);
    web.Url = "http://www.example.com/unquoted-program";
    EXPECT_TRUE(web.Execute());
    SetHttpCommand(registered);
}

TEST_F(DISABLED_ShellInPrivatePrefix, ARefusedOpenAsksForAnotherBrowser) {
    if (ClassesKeyExists("nntp\\shell\\open\\command")) GTEST_SKIP() << "this prefix has an nntp handler";
    TRUrllabel label(nullptr);
    label.UrlType = TUrlType::Custom;
    label.SetURL("nntp://news.example.com/comp.lang.c");
    try {
        label.Click();
        FAIL() << "no error";
    } catch (const ENotWebAddress&) {
        FAIL() << "nntp is a web scheme";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Searching for alternate browser.");
    }
}

// The main window's link command: a refused shell open goes to the launcher, which starts the
// registered browser on the same address without a word.
TEST_F(DISABLED_ShellInPrivatePrefix, MainWindowFallsBackToTheLauncher) {
    if (ClassesKeyExists("nntp\\shell\\open\\command")) GTEST_SKIP() << "this prefix has an nntp handler";
    TForm1 form(nullptr);
    form.Bookmarks1URL(form.Bookmarks1, "", "nntp://news.example.com/fallback");
}

TEST_F(DISABLED_ShellInPrivatePrefix, LocalTargetsAreNeverStarted) {
    TRUrllabel label(nullptr);
    label.UrlType = TUrlType::Custom;
    TGoToWeb web(nullptr);
    for (const char* target : {"C:\\windows\\notepad.exe", "notepad.exe", "file:///C:/windows/notepad.exe"}) {
        label.SetURL(target);
        EXPECT_THROW(label.Click(), ENotWebAddress) << target;
        web.Url = target;
        EXPECT_THROW(web.Execute(), ENotWebAddress) << target;
    }
}

TEST_F(DISABLED_ShellInPrivatePrefix, LauncherStartsTheRegisteredBrowser) {
    TGoToWeb web(nullptr);
    web.Url = "http://www.example.com/launcher?q=\"one argument\" & more";
    EXPECT_TRUE(web.Execute());
}

// A real X click on a label of a form on screen goes the same way; the pointer over it takes
// the active colour and leaving gives blue back.
TEST_F(DISABLED_ShellInPrivatePrefix, RealClickOnALabelOpensItsUrl) {
    ASSERT_TRUE(unixside::HasDisplay()) << unixside::kNoDisplay;
    framework::InitGui();
    auto form = std::make_unique<TForm>(nullptr);
    form->BorderStyle = TBorderStyle::bsNone;
    form->ClientWidth = 300;
    form->ClientHeight = 100;
    form->CenteredOnScreen = true;
    auto* link = new TRUrllabel(form.get());
    link->SetParent(form.get());
    link->SetBounds(20, 40, 0, 0);
    link->SetCaption("www.example.com");
    link->UrlType = TUrlType::Http;
    link->SetURL("www.example.com/clicked");
    bool clickHandlerRan = false;
    link->OnClick = [&](TObject*) { clickHandlerRan = true; };
    framework::AttachPeers(*form);
    form->Show();
    Pump(500);
    HWND hwnd = FindWindowA("QuorvelForm", nullptr);
    ASSERT_TRUE(hwnd);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);

    unixside::UnixSide x;
    x.Move(POINT{origin.x + 150, origin.y + 10});
    Pump(300);
    x.Move(POINT{origin.x + link->Left() + link->Width() / 2, origin.y + link->Top() + link->Height() / 2});
    Pump(400);
    EXPECT_EQ(link->Font().Color, link->ActiveColor);
    x.Run("xdotool click 1");
    Pump(500);
    x.Move(POINT{origin.x + 250, origin.y + 90});
    Pump(400);
    EXPECT_EQ(link->Font().Color, clBlue);
    EXPECT_FALSE(clickHandlerRan);
}
}  // namespace
