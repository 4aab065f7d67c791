// Browser launcher against the recording shell service, and the command line it builds from the
// registered browser command.
#include <gtest/gtest.h>

#include "controls/GoToWeb.h"
#include "controls/WebAddress.h"
#include "platform/browser_command.h"
#ifndef _WIN32
#include "platform/portable/shell_substitute.h"
#endif

namespace {
struct CommandCase { const char* registered; const char* url; const char* line; };
class BrowserCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(BrowserCommands, TheAddressIsOneQuotedArgument) {
    EXPECT_EQ(platform::BrowserCommandLine(GetParam().registered, GetParam().url), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Table, BrowserCommands, ::testing::Values(
    CommandCase{"\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"", "http://a.example/",
                "\"C:\\windows\\system32\\winebrowser.exe\" \"http://a.example/\""},
    CommandCase{"\"C:\\Program Files\\B\\b.exe\" -osint -url \"%1\"", "http://a.example/?q=1&r=2",
                "\"C:\\Program Files\\B\\b.exe\" \"-osint\" \"-url\" \"http://a.example/?q=1&r=2\""},
    CommandCase{"C:\\B\\b.exe %1", "http://a.example/x y", "\"C:\\B\\b.exe\" \"http://a.example/x y\""},
    CommandCase{"C:\\B\\b.exe", "http://a.example/", "\"C:\\B\\b.exe\" \"http://a.example/\""},
    CommandCase{"\"C:\\B\\b.exe\" --single-argument %L %*", "http://a.example/",
                "\"C:\\B\\b.exe\" \"--single-argument\" \"http://a.example/\""},
    CommandCase{"\"C:\\B\\b.exe\" -url=%1", "http://a.example/", "\"C:\\B\\b.exe\" \"-url=http://a.example/\""},
    // Quotes and backslashes in the address cannot end its argument.
    CommandCase{"\"C:\\B\\b.exe\" \"%1\"", "http://a.example/\" -evil \"x",
                "\"C:\\B\\b.exe\" \"http://a.example/\\\" -evil \\\"x\""},
    CommandCase{"\"C:\\B\\b.exe\" \"%1\"", "http://a.example/x\\", "\"C:\\B\\b.exe\" \"http://a.example/x\\\\\""},
    // The address is put in once; a "%1" inside it stays as typed.
    CommandCase{"\"C:\\B\\b.exe\" %1", "http://a.example/%1", "\"C:\\B\\b.exe\" \"http://a.example/%1\""},
    CommandCase{"\"C:\\cap.exe\" \"Z:\\out dir\\o.txt\" \"%1\"", "http://a.example/",
                "\"C:\\cap.exe\" \"Z:\\out dir\\o.txt\" \"http://a.example/\""},
    CommandCase{"", "http://a.example/", ""},
    CommandCase{"   ", "http://a.example/", ""}));

TEST(CommandLineSplit, ReadsArgumentsAsWindowsProgramsDo) {
    using V = std::vector<std::string>;
    EXPECT_EQ(platform::SplitCommandLine("\"C:\\a b\\p.exe\" x \"y z\" a\\\\\\\"b \"c\\\\\" \"\""),
              (V{"C:\\a b\\p.exe", "x", "y z", "a\\\"b", "c\\", ""}));
    EXPECT_EQ(platform::SplitCommandLine("p.exe\ta\\b"), (V{"p.exe", "a\\b"}));
    for (const char* arg : {"plain", "with space", "quote\"inside", "trailing\\", "\\\\\"mix\\"}) {
        V back = platform::SplitCommandLine("p " + platform::QuoteArgument(arg));
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[1], arg);
    }
}

#ifndef _WIN32
namespace pp = platform::portable;

TEST(GoToWeb, StartsTheBrowserInTheChosenState) {
    pp::ResetShell();
    TGoToWeb web(nullptr);
    EXPECT_EQ(web.BrowserState, gwNormal);
    web.Url = "http://www.example.com/";
    EXPECT_TRUE(web.Execute());
    web.BrowserState = gwMaximized;
    pp::SetBrowserResult(false);
    EXPECT_FALSE(web.Execute());
    ASSERT_EQ(pp::Shell().launches.size(), 2u);
    EXPECT_EQ(pp::Shell().launches[0].url, "http://www.example.com/");
    EXPECT_EQ(pp::Shell().launches[0].showCommand, 1);
    EXPECT_EQ(pp::Shell().launches[1].showCommand, 3);
    EXPECT_TRUE(pp::Shell().executes.empty());
}

TEST(GoToWeb, RefusesWhatIsNotAWebAddress) {
    pp::ResetShell();
    TGoToWeb web(nullptr);
    for (const char* url : {"C:\\x.exe", "\\\\server\\share", "N/A", "file:///c:/x", "javascript:", ""}) {
        web.Url = url;
        EXPECT_THROW(web.Execute(), ENotWebAddress) << url;
    }
    EXPECT_TRUE(pp::Shell().launches.empty());
}
#endif
}  // namespace
