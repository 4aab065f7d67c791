// Bookmark files as today's browsers export them, named as "html" stores: the Chrome and Firefox
// exports of tests/fixtures/exported in every line end, their place at the end of the menu, their
// links opening in the default browser, a file that is missing or cannot be read, and the real
// exported files kept beside the repository in shared/realworld.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "bookmarks/HtmlText.h"
#include "bookmarks/StoreEntries.h"
#include "bookmarks/WebAddress.h"
#include "netscape_test_support.h"
#include "source_layout.h"

namespace {
using sourcelayout::TMachine;

std::string Fixture(const std::string& name) {
    return testenv::ReadFile(std::string(QUORVEL_FIXTURES) + "/exported/" + name);
}

// Every LF as CR LF.
std::string WithCrLf(const std::string& data) {
    std::string out;
    for (char c : data) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Every icon's data a few blocks of the line reader long.
std::string WithLongIcons(const std::string& data) {
    std::string out = data;
    for (size_t at = 0; (at = out.find("base64,", at)) != std::string::npos; at += 7)
        out.insert(at + 7, std::string(300 * 1024, 'Q'));
    return out;
}

// The file as an "html" store read on its own, its top item in the harness's menu.
std::string ReadExported(const std::string& data) {
    readertest::THarness h;
    const std::string path = testenv::Join(testenv::TempDir(), "bookmarks.html");
    testenv::WriteFile(path, data);
    TStoreRows stores;
    stores.Add({"Export", TStoreKind::Html, path, ""});
    h.Step([&](TSourceReader& r) { r.ReadExportedFile(stores.Rows().front()); });
    return h.Tree();
}

TEST(ExportedFiles, ChromeAndFirefoxExportsInEveryLineEnd) {
    const struct {
        const char* file;
        std::string tree;
    } cases[] = {
        // The bookmarklet and the browser's own page could not be opened from the tray.
        {"chrome.html", "Export #3\n"
                        "  Bookmarks bar #1\n"
                        "    News #2 -> https://news.example/\n"
                        "    Caf\xC3\xA9s #1\n"
                        "      Caf\xC3\xA9 cr\xC3\xA8me \xE2\x80\x93 Men\xC3\xBC #2 -> https://cafe.example/menu?day=1&lang=fr\n"
                        "  Other link #2 -> https://other.example/\n"},
        // Firefox runs each rule and the entry after it together on one line.
        {"firefox.html", "Export #3\n"
                         "  Get Help #2 -> https://support.mozilla.example/kb/\n"
                         "  -\n"
                         "  Bookmarks Toolbar #1\n"
                         "    \xE6\x9D\xB1\xE4\xBA\xAC #2 -> https://tokyo.example/\n"
                         "    -\n"
                         "    After the rule #2 -> https://after.example/\n"
                         "  Other Bookmarks #1\n"
                         "    Unfiled #2 -> https://unfiled.example/\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string lf = Fixture(c.file);
        EXPECT_EQ(ReadExported(lf), c.tree);
        EXPECT_EQ(ReadExported(WithCrLf(lf)), c.tree);
        EXPECT_EQ(ReadExported(WithLongIcons(lf)), c.tree);
        EXPECT_EQ(ReadExported("\xEF\xBB\xBF" + WithLongIcons(WithCrLf(lf))), c.tree);
    }
}

// The browsers write "&", "<", ">" and quotes of titles and addresses as character references;
// the menu shows what the browser showed. A "&" that begins no reference stays.
TEST(ExportedFiles, CharacterReferencesAreTheirCharacters) {
    const std::string file =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
        "    <DT><H3 ADD_DATE=\"1\">R&amp;D &lt;old&gt;</H3>\n    <DL><p>\n"
        "        <DT><A HREF=\"https://a.example/?x=1&amp;y=2&z=3\">Tom &amp; Jerry&#39;s &#x263A; &quot;show&quot; &copy; &#0; &#xD800;</A>\n"
        "    </DL><p>\n</DL><p>\n";
    EXPECT_EQ(ReadExported(file), "Export #3\n"
                                  "  R&D <old> #1\n"
                                  "    Tom & Jerry's \xE2\x98\xBA \"show\" &copy; &#0; &#xD800; #2 -> https://a.example/?x=1&y=2&z=3\n");
}

// The same bytes as a Navigator file keep Navigator's rules: a lone LF ends no line, a line's
// first test decides, and every link is taken.
TEST(ExportedFiles, TheNavigatorRulesStandForTheOriginalSources) {
    readertest::THarness lf;
    lf.ParseNetscape(Fixture("firefox.html"));
    EXPECT_EQ(lf.Tree(), "Bookmarks Toolbar #1\n");
    readertest::THarness crlf;
    crlf.ParseNetscape(WithCrLf(Fixture("firefox.html")));
    EXPECT_EQ(crlf.Tree(), "Get Help #2 -> https://support.mozilla.example/kb/\n"
                           "Bookmarks Toolbar #1\n"
                           "  Most Visited #2 -> place:sort=8&maxResults=10\n"
                           "  \xE6\x9D\xB1\xE4\xBA\xAC #2 -> https://tokyo.example/\n"
                           "  -\n"
                           "Other Bookmarks #1\n"
                           "  Unfiled #2 -> https://unfiled.example/\n");
}

std::vector<std::string> Tops(const TBookmarkNode& menu) {
    std::vector<std::string> tops;
    for (int i = 0; i < menu.Count(); ++i)
        if (menu.Items(i)->Caption() != "MS IE Favorites") tops.emplace_back(menu.Items(i)->Caption());
    return tops;
}

// After every row and every other store, in the section's order, also with both families off;
// their links are no browser's own.
TEST(ExportedFiles, TheyEndTheMenuAndOpenInTheDefaultBrowser) {
    TMachine machine;
    machine.Install(*FindSourceRow("Google Chrome"));
    const std::string dir = testenv::TempDir();
    const std::string first = testenv::Join(dir, "first.html"), second = testenv::Join(dir, "second.html");
    testenv::WriteFile(first, Fixture("chrome.html"));
    testenv::WriteFile(second, Fixture("firefox.html"));
    const std::string profile = testenv::Join(TMachine::Folder(dir, "Portable/Data/profile"), "Bookmarks");
    testenv::WriteFile(profile, TMachine::ChromiumBookmarks("http://portable.example/"));
    TStoreRows stores;
    stores.Add(*ParseStoreEntry("First export", "html,\"" + first + "\""));
    stores.Add({"Portable", TStoreKind::Chromium, profile, ""});
    stores.Add(*ParseStoreEntry("Second export", "HTML, " + second));
    machine.Bookmarks.StoreRows = &stores;
    machine.Bookmarks.Reload();
    EXPECT_EQ(Tops(machine.Loaded()), (std::vector<std::string>{"Google Chrome", "Portable", "First export", "Second export"}))
        << readertest::Dump(machine.Loaded());
    const TBookmarkNode* top = machine.Loaded().Items(machine.Loaded().Count() - 1);
    EXPECT_EQ(top->Picture, 3);
    ForEachNode(*top, [&](const TBookmarkNode& item, int) {
        if (!item.Address().empty()) {
            EXPECT_EQ(machine.Bookmarks.Tree().OriginOf(item), nullptr) << item.Caption();
        }
    });

    machine.Bookmarks.ReadChromium = machine.Bookmarks.ReadFirefox = false;
    machine.Bookmarks.Reload();
    EXPECT_EQ(Tops(machine.Loaded()), (std::vector<std::string>{"Portable", "First export", "Second export"}));
    EXPECT_FALSE(machine.Bookmarks.ReadMissing);
}

// A stream that gives the first lines of a file and then fails, as a file locked part-way does.
class TFailingInputs : public TReadInputs {
public:
    std::unique_ptr<TInputStream> OpenFile(const std::string&) const override {
        struct TStream : TInputStream {
            bool given = false;
            std::size_t Read(char* buffer, std::size_t size) override {
                if (given) throw EInOutError("The device is not ready");
                given = true;
                const std::string start = "<DL><p>\n<DT><A HREF=\"http://early.example/\">Early</A>\n";
                std::memcpy(buffer, start.data(), std::min(size, start.size()));
                return std::min(size, start.size());
            }
        };
        return std::make_unique<TStream>();
    }
};

TEST(ExportedFiles, AMissingFileAddsNothingAndAnUnreadableOneFailsWhole) {
    TMachine machine;
    const std::string path = testenv::Join(testenv::TempDir(), "bookmarks.html");
    TStoreRows stores;
    stores.Add({"Export", TStoreKind::Html, path, ""});
    machine.Bookmarks.StoreRows = &stores;
    machine.Bookmarks.Reload();
    EXPECT_TRUE(Tops(machine.Loaded()).empty()) << readertest::Dump(machine.Loaded());
    EXPECT_FALSE(machine.Bookmarks.ReadMissing);

    testenv::WriteFile(path, Fixture("chrome.html"));
    const TFailingInputs failing;
    machine.Bookmarks.Inputs = &failing;
    machine.Bookmarks.Reload();
    machine.Bookmarks.Inputs = nullptr;
    EXPECT_TRUE(Tops(machine.Loaded()).empty()) << readertest::Dump(machine.Loaded());
    EXPECT_TRUE(machine.Bookmarks.ReadMissing);
    EXPECT_EQ(machine.Bookmarks.MissingStores, std::vector<std::string>{path});
}

// The real files, none of which runs two entries together on a line: read as exports they give
// what the Navigator rules give them with CR LF line ends, less the links that are no web address,
// their character references read.
TEST(ExportedFiles, RealWorldFilesReadAsTheirLinesSay) {
    const std::string dir = std::string(QUORVEL_SOURCE_DIR) + "/../shared/realworld/";
    if (!platform::DirectoryExists(dir)) GTEST_SKIP() << "no " << dir << ": the real exported files are not checked";
    const std::vector<platform::DirEntry> files = platform::FindFiles(dir + "*.htm*", 0);
    EXPECT_FALSE(files.empty());
    for (const platform::DirEntry& file : files) {
        SCOPED_TRACE(file.name);
        std::string data = testenv::ReadFile(dir + file.name), crlf;
        for (size_t i = 0; i < data.size(); ++i) {
            if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r')) crlf += '\r';
            crlf += data[i];
        }
        readertest::THarness navigator;
        navigator.ParseNetscape(crlf);
        auto lines = [](const std::string& tree) {
            std::vector<std::string> out;
            for (size_t at = 0, end; at < tree.size(); at = end + 1) {
                end = tree.find('\n', at);
                out.push_back(tree.substr(at, end - at));
            }
            return out;
        };
        std::vector<std::string> expected{"Export #3"};
        for (const std::string& line : lines(navigator.Tree())) {
            const size_t arrow = line.find(" -> ");
            // The export's references stand for their characters.
            if (arrow == std::string::npos || IsWebAddress(htmltext::DecodeReferences(line.substr(arrow + 4))))
                expected.push_back("  " + line);
        }
        const std::vector<std::string> read = lines(ReadExported(data));
        ASSERT_EQ(read.size(), expected.size());
        for (size_t i = 0; i < read.size(); ++i) {
            const std::string want = htmltext::DecodeReferences(expected[i]);
            // A long title is shortened once its references are read, so only its ends compare.
            const size_t cut = expected[i].find("...");
            if (cut == std::string::npos || expected[i].find('&') == std::string::npos) EXPECT_EQ(read[i], want);
            else EXPECT_EQ(read[i].substr(read[i].rfind(" #")), want.substr(want.rfind(" #"))) << read[i];
        }
    }
}
}  // namespace
