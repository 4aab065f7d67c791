// Browser launcher against the recording shell service, and the command line it builds from the
// registered browser command, with the program found among real files.
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "controls/GoToWeb.h"
#include "bookmarks/WebAddress.h"
#include "platform/browser_command.h"
#include "platform/platform.h"
#ifndef _WIN32
#include "platform/portable/portable.h"
#include "platform/portable/shell_substitute.h"
#endif

namespace {
// Checks how a registered browser command and an address become one command line, and how the
// launcher passes an address on to the shell. The two tables give BrowserCommandLine a registered
// command and a file test and compare the whole line; SplitCommandLine reads the first table's
// lines back, so quoting is checked from the browser's side too. This predicate finds no file,
// which keeps the first table off the disk, while the second asks about real files. The GoToWeb
// tests, built only outside Windows, read what the recording shell kept and so begin with a reset.
bool NoFiles(const std::string&) { return false; }

// How many arguments, as the browser reads its command line, hold the address.
int ArgumentsHolding(const std::string& line, const std::string& url) {
    int n = 0;
    // The comparison adds 0 or 1, so this counts arguments and not occurrences: an argument that
    // held the address twice would still count once.
    for (const std::string& arg : platform::SplitCommandLine(line)) n += arg.find(url) != std::string::npos;
    return n;
}

// An empty expected line means that the registered command gives nothing to start.
struct CommandCase { const char* registered; const char* url; const char* line; };
class BrowserCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(BrowserCommands, TheAddressIsOneArgumentAndTheRestAsRegistered) {
    const CommandCase& c = GetParam();
    const std::string line = platform::BrowserCommandLine(c.registered, c.url, NoFiles);
    EXPECT_EQ(line, c.line);
    if (!line.empty()) {
        // Splitting undoes the escaping, so even an address with quotes must come back whole
        // inside a single argument. A count of 0 would mean that a quote or blank had broken it
        // into several.
        EXPECT_EQ(ArgumentsHolding(line, c.url), 1) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BrowserCommands, ::testing::Values(
    CommandCase{"\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"", "http://a.example/",
                "\"C:\\windows\\system32\\winebrowser.exe\" \"http://a.example/\""},
    CommandCase{"\"C:\\Program Files\\B\\b.exe\" -osint -url \"%1\"", "http://a.example/?q=1&r=2",
                "\"C:\\Program Files\\B\\b.exe\" -osint -url \"http://a.example/?q=1&r=2\""},
    CommandCase{"C:\\B\\b.exe %1", "http://a.example/x y", "\"C:\\B\\b.exe\" \"http://a.example/x y\""},
    CommandCase{"C:\\B\\b.exe", "http://a.example/", "\"C:\\B\\b.exe\" \"http://a.example/\""},
    CommandCase{"\"C:\\B\\b.exe\" --single-argument %L %*", "http://a.example/",
                "\"C:\\B\\b.exe\" --single-argument \"http://a.example/\""},
    CommandCase{"\"C:\\B\\b.exe\" -url=%1", "http://a.example/", "\"C:\\B\\b.exe\" -url=\"http://a.example/\""},
    CommandCase{"\"C:\\B\\b.exe\" -a \"x y\" %1", "http://a.example/", "\"C:\\B\\b.exe\" -a \"x y\" \"http://a.example/\""},
    // Programs that read their own command line get their arguments untouched.
    CommandCase{"rundll32.exe url.dll,FileProtocolHandler %1", "http://a.example/",
                "\"rundll32.exe\" url.dll,FileProtocolHandler \"http://a.example/\""},
    // Quotes and backslashes in the address cannot end its argument, quoted or not.
    CommandCase{"\"C:\\B\\b.exe\" \"%1\"", "http://a.example/\" -evil \"x",
                "\"C:\\B\\b.exe\" \"http://a.example/\\\" -evil \\\"x\""},
    CommandCase{"C:\\B\\b.exe %1", "http://a.example/\" -evil \"x",
                "\"C:\\B\\b.exe\" \"http://a.example/\\\" -evil \\\"x\""},
    CommandCase{"\"C:\\B\\b.exe\" \"%1\"", "http://a.example/x\\", "\"C:\\B\\b.exe\" \"http://a.example/x\\\\\""},
    CommandCase{"\"C:\\B\\b.exe\" \"%1/y\"", "http://a.example/x\\", "\"C:\\B\\b.exe\" \"http://a.example/x\\/y\""},
    // The address is put in once; a "%1" inside it stays as typed.
    CommandCase{"\"C:\\B\\b.exe\" %1", "http://a.example/%1", "\"C:\\B\\b.exe\" \"http://a.example/%1\""},
    CommandCase{"\"C:\\cap.exe\" \"Z:\\out dir\\o.txt\" \"%1\"", "http://a.example/",
                "\"C:\\cap.exe\" \"Z:\\out dir\\o.txt\" \"http://a.example/\""},
    CommandCase{"", "http://a.example/", ""},
    CommandCase{"   ", "http://a.example/", ""}));

// An unquoted program name with blanks, found among real files ("{D}" is a fresh folder): the
// candidates ending at each blank, shortest first; a name without extension gets ".exe".
struct UnquotedCase { const char* registered; const char* line; };
class UnquotedPrograms : public ::testing::TestWithParam<UnquotedCase> {
protected:
    // Runs once for the whole suite. Each folder is listed after its parent, so the parent is
    // there when the child is made. Tools.exe is made as a folder on purpose, to stand in the way
    // of the file under "Tools.exe dir".
    static void SetUpTestSuite() {
        dir = new std::string(testenv::TempDir());
        for (const char* sub : {"Program Files", "Program Files/Internet Explorer", "Apps", "Odd Name",
                                "short", "short/Program Files", "Tools.exe", "Tools.exe dir"})
            testenv::MakeDir(*dir + "/" + sub);
        // The cases ask only whether these files exist; the content plays no part.
        for (const char* file : {"Program Files/Internet Explorer/iexplore.exe", "Apps/Web.exe",
                                 "Odd Name/b.exe", "short/Program.exe", "short/Program Files/b.exe",
                                 "Tools.exe dir/t.exe"})
            testenv::WriteFile(*dir + "/" + file, "MZ");
    }
    // Frees the path string only; the folder on disk is not removed here.
    static void TearDownTestSuite() { delete dir; }
    static std::string WithDir(std::string text) {
        // Each search starts again from the front, so the loop ends only because the folder's own
        // path holds no "{D}".
        for (std::size_t at; (at = text.find("{D}")) != std::string::npos;) text.replace(at, 3, *dir);
        return text;
    }
    // Set by SetUpTestSuite and shared by all cases. The table is built before that runs, which is
    // why its texts carry a placeholder instead of the real path.
    static std::string* dir;
};
std::string* UnquotedPrograms::dir = nullptr;

TEST_P(UnquotedPrograms, ResolveAsWindowsDoes) {
    auto isFile = [](const std::string& path) { return platform::FileExists(path); };
    EXPECT_EQ(platform::BrowserCommandLine(WithDir(GetParam().registered), "http://a.example/", isFile),
              WithDir(GetParam().line));
}

// For iexplore.exe the candidates ending at "Program" and at "Internet" fail even with ".exe"
// added, so the third is taken. Under "short" the first candidate already becomes Program.exe,
// which exists, and "Files/b.exe" is left over as an argument.
INSTANTIATE_TEST_SUITE_P(Table, UnquotedPrograms, ::testing::Values(
    UnquotedCase{"{D}/Program Files/Internet Explorer/iexplore.exe -nohome",
                 "\"{D}/Program Files/Internet Explorer/iexplore.exe\" -nohome \"http://a.example/\""},
    UnquotedCase{"{D}/Program Files/Internet Explorer/iexplore.exe -nohome %1",
                 "\"{D}/Program Files/Internet Explorer/iexplore.exe\" -nohome \"http://a.example/\""},
    UnquotedCase{"{D}/Odd Name/b.exe", "\"{D}/Odd Name/b.exe\" \"http://a.example/\""},
    UnquotedCase{"{D}/Apps/Web -new %1", "\"{D}/Apps/Web.exe\" -new \"http://a.example/\""},
    // The shortest existing candidate wins, even when a longer one exists too.
    UnquotedCase{"{D}/short/Program Files/b.exe %1", "\"{D}/short/Program.exe\" Files/b.exe \"http://a.example/\""},
    // A directory is not a file.
    UnquotedCase{"{D}/Tools.exe dir/t.exe %1", "\"{D}/Tools.exe dir/t.exe\" \"http://a.example/\""},
    // No candidate names a file: the first word, for the system's own search.
    UnquotedCase{"{D}/Missing Dir/m.exe %1", "\"{D}/Missing\" Dir/m.exe \"http://a.example/\""}));

TEST(CommandLineSplit, ReadsArgumentsAsWindowsProgramsDo) {
    using V = std::vector<std::string>;
    // Three backslashes before a quote read as one backslash and a literal quote. Two before a
    // quote read as one backslash, and the quote then closes the argument. The empty pair of
    // quotes at the end still counts as an argument.
    EXPECT_EQ(platform::SplitCommandLine("\"C:\\a b\\p.exe\" x \"y z\" a\\\\\\\"b \"c\\\\\" \"\""),
              (V{"C:\\a b\\p.exe", "x", "y z", "a\\\"b", "c\\", ""}));
    // A tab separates like a blank, and a backslash with no quote after it is plain text.
    EXPECT_EQ(platform::SplitCommandLine("p.exe\ta\\b"), (V{"p.exe", "a\\b"}));
    for (const char* arg : {"plain", "with space", "quote\"inside", "trailing\\", "\\\\\"mix\\"}) {
        // The leading "p" takes the program's place, so the quoted text must come back as item 1,
        // unchanged and alone.
        V back = platform::SplitCommandLine("p " + platform::QuoteArgument(arg));
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[1], arg);
    }
}

#ifndef _WIN32
namespace pp = platform::portable;

TEST(GoToWeb, StartsTheBrowserInTheChosenState) {
    // The recorded launches outlive a test, so the counts below hold only after a reset.
    pp::Reset();
    TGoToWeb web(nullptr);
    EXPECT_EQ(web.BrowserState, gwNormal);
    web.Url = "http://www.example.com/";
    EXPECT_TRUE(web.Execute());
    web.BrowserState = gwMaximized;
    // The shell now reports failure. Execute passes that on as false, yet the attempt is still
    // recorded, hence two launches below.
    pp::SetBrowserResult(false);
    EXPECT_FALSE(web.Execute());
    ASSERT_EQ(pp::Shell().launches.size(), 2u);
    EXPECT_EQ(pp::Shell().launches[0].url, "http://www.example.com/");
    EXPECT_EQ(pp::Shell().launches[0].showCommand, 1);
    EXPECT_EQ(pp::Shell().launches[1].showCommand, 3);
    EXPECT_TRUE(pp::Shell().executes.empty());
}

TEST(GoToWeb, HandsOnTheTrimmedAndEncodedAddress) {
    pp::Reset();
    TGoToWeb web(nullptr);
    web.Url = " http://q.example/a\" --new-window \"C:\\x.bat";
    EXPECT_TRUE(web.Execute());
    ASSERT_EQ(pp::Shell().launches.size(), 1u);
    // The leading blank is gone, quotes become %22 and blanks %20, so nothing is left that could
    // end the argument. The colon and backslash pass through as they are.
    EXPECT_EQ(pp::Shell().launches[0].url, "http://q.example/a%22%20--new-window%20%22C:\\x.bat");
    // Trimming and encoding work on a copy; the property keeps the text as it was set.
    EXPECT_EQ(web.Url, " http://q.example/a\" --new-window \"C:\\x.bat");
}

TEST(GoToWeb, RefusesWhatIsNotAWebAddress) {
    pp::Reset();
    TGoToWeb web(nullptr);
    for (const char* url : {"C:\\x.exe", "\\\\server\\share", "N/A", "file:///c:/x", "javascript:", ""}) {
        web.Url = url;
        // A refused address throws, which keeps it apart from the false that means the browser did
        // not start.
        EXPECT_THROW(web.Execute(), ENotWebAddress) << url;
    }
    // The address is checked before the shell is called, so none of the refusals leaves a launch
    // behind.
    EXPECT_TRUE(pp::Shell().launches.empty());
}
#endif
}  // namespace
