// The source table drives this test: each browser row installed as its installer leaves it is read
// as its own top item, its executable is found, and its link's command line names its profile.
// Also: a folder reached twice gives one entry, the switches turn whole families off, and the
// read-me's browser table states the rows' facts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bookmarks/OwnBrowser.h"
#include "bookmarks/WebAddress.h"
#include "platform/browser_command.h"
#include "source_layout.h"

namespace {
using sourcelayout::TMachine;
using Args = std::vector<std::string>;

// The arguments the row's browser must receive for a link of 'profile'.
Args ExpectedArgs(const TSourceRow& row, const std::string& profile, const std::string& url) {
    if (row.Family == TSourceFamily::Firefox) return {"-P", profile, "-new-tab", url};
    if (row.OneProfileFolder) return {"--", url};
    return {"--profile-directory=" + profile, "--single-argument", url};
}

void ReadBrowsers(TMachine& machine) {
    machine.Step(&TSourceReader::ReadChromiumBookmarks);
    machine.Step(&TSourceReader::ReadFirefoxBookmarks);
}

// The link items below 'top', depth first.
std::vector<const TBookmarkNode*> Links(const TBookmarkNode& top) {
    std::vector<const TBookmarkNode*> links;
    ForEachNode(top, [&](const TBookmarkNode& item, int) {
        if (!item.Address().empty()) links.push_back(&item);
    });
    return links;
}

class InstalledRow : public ::testing::TestWithParam<const TSourceRow*> {};

TEST_P(InstalledRow, ReadAsItsOwnTopItemAndOpenedInItsOwnBrowserAndProfile) {
    const TSourceRow& row = *GetParam();
    TMachine machine;
    const sourcelayout::TInstalled installed = machine.Install(row);
    ReadBrowsers(machine);
    ASSERT_EQ(machine.Menu.Count(), 1) << machine.Tree();
    const TBookmarkNode& top = *machine.Menu.Items(0);
    EXPECT_EQ(top.Caption(), row.Caption);
    const std::vector<const TBookmarkNode*> links = Links(top);
    ASSERT_EQ(links.size(), 1u) << machine.Tree();
    EXPECT_EQ(links[0]->Address(), installed.url);
    EXPECT_EQ(links[0]->Picture, row.Picture.Link);
    const TBrowserOrigin* origin = machine.Builder.OriginOf(*links[0]);
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->Row, &row);
    EXPECT_EQ(origin->Profile, installed.profile);

    const std::string exe = FindBrowserExecutable(row);
    EXPECT_EQ(exe, installed.exe);
    const std::string line = OwnBrowserCommandLine(*origin, exe, CheckedWebAddress(installed.url));
    Args args = platform::SplitCommandLine(line);
    ASSERT_FALSE(args.empty()) << line;
    EXPECT_EQ(args[0], installed.exe);
    args.erase(args.begin());
    EXPECT_EQ(args, ExpectedArgs(row, installed.profile, installed.url));

    // The row's switch turns it off with its whole family.
    machine.Menu.Clear();
    machine.Bookmarks.ReadChromium = machine.Bookmarks.ReadFirefox = false;
    ReadBrowsers(machine);
    EXPECT_EQ(machine.Menu.Count(), 0) << machine.Tree();
}

INSTANTIATE_TEST_SUITE_P(Table, InstalledRow, ::testing::ValuesIn(sourcelayout::BrowserRows()),
                         [](const auto& info) { return sourcelayout::TestName(info.param); });

TEST(SourceRows, AFolderReachedTwiceGivesOneEntry) {
    TMachine machine;
    const TSourceRow& row = *FindSourceRow("Google Chrome Canary");
    machine.Install(row);
    TFolderSet seen;
    machine.Step([&](TSourceReader& r) { r.ReadChromiumRow(row, seen); });
    machine.Step([&](TSourceReader& r) { r.ReadChromiumRow(row, seen); });
    EXPECT_EQ(machine.Menu.Count(), 1) << machine.Tree();
}

TEST(SourceRows, BothFoldersOfARowAreReadUnderItsOneEntry) {
    TMachine machine;
    for (const char* folder : {"Next", "Beta"})
        testenv::WriteFile(testenv::Join(machine.Folder(machine.roaming, std::string("Opera Software/Opera ") + folder), "Bookmarks"),
                           TMachine::ChromiumBookmarks(std::string("http://") + folder + ".example/"));
    ReadBrowsers(machine);
    EXPECT_EQ(machine.Tree(),
              "Opera Beta #3\n"
              "  Opera Next #4\n    Bar #4\n      Row Link #12 -> http://Next.example/\n"
              "  Opera Beta #4\n    Bar #4\n      Row Link #12 -> http://Beta.example/\n");
}

// UseTablePictures gives a family one picture: a row with another would be shown with its family's.
TEST(SourceRows, EachFamilyHasOnePicture) {
    for (const TSourceRow& row : SourceRows())
        for (const TSourceRow& other : SourceRows())
            if (row.Family == other.Family) {
                EXPECT_TRUE(row.Picture.Folder == other.Picture.Folder && row.Picture.Link == other.Picture.Link)
                    << row.Caption << " / " << other.Caption;
            }
}

// ---- The read-me's browser table, stated from the rows ----

std::string Backslashed(std::string_view elements) {
    std::string text(elements);
    for (char& c : text)
        if (c == '|') c = '\\';
    return text;
}

std::string WhereRead(const TSourceRow& row) {
    const std::string root = std::string("\"") + DataRootName(row.Root) + "\"";
    std::string folders;
    std::string_view rest = row.DataFolders;
    while (!rest.empty()) {
        const size_t cut = std::min(rest.find(';'), rest.size());
        folders += (folders.empty() ? "`" : " and `") + Backslashed(rest.substr(0, cut)) + "`";
        rest.remove_prefix(std::min(cut + 1, rest.size()));
    }
    if (row.Family == TSourceFamily::Firefox)
        return "the profiles listed in `" + Backslashed(row.DataFolders) + "\\profiles.ini` under " + root;
    return folders + " under " + root + (row.OneProfileFolder ? " (the folder is the profile)" : "");
}

std::string OpensIn(const TSourceRow& row) {
    std::string text = std::string("`") + row.Executable + "`";
    if (row.AppPaths) text += ": App Paths";
    std::string bases;
    for (const char* code = row.InstallBases; *code; ++code)
        bases += std::string(bases.empty() ? "" : ", ") +
                 (*code == 'L' ? "\"Local AppData\"" : *code == 'P' ? "Program Files" : "Program Files (x86)");
    if (!bases.empty()) text += std::string(row.AppPaths ? ", then " : " in ") + bases + ": `" + Backslashed(row.InstallBelow) + "`";
    return text;
}

std::string BrowserTable() {
    std::string table = "| Entry | Where its bookmarks are read | Its links open in |\n|---|---|---|\n";
    for (const TSourceRow& row : SourceRows())
        if (IsBrowserFamily(row.Family))
            table += std::string("| \"") + row.Caption + "\" | " + WhereRead(row) + " | " + OpensIn(row) + " |\n";
    return table;
}

TEST(SourceRows, TheReadMeStatesTheRows) {
    std::ifstream file(std::string(QUORVEL_SOURCE_DIR) + "/README.md", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(BrowserTable()), std::string::npos)
        << "The read-me's browser table should read:\n" << BrowserTable();
}

}  // namespace
