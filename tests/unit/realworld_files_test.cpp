// Bookmark files that real browsers wrote, kept beside the repository in shared/realworld: every
// one goes through the Netscape or Opera reader as stored and with CR LF line ends (as Windows
// programs write them). No crash, and a tree that agrees with what the file holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "netscape_test_support.h"
#include "platform/Characters.h"
#include "platform/platform.h"

using readertest::CountItems;
using readertest::THarness;

namespace {

std::string RealWorldDir() { return std::string(QUORVEL_SOURCE_DIR) + "/../shared/realworld/"; }

// The files of the folder whose names match 'pattern'; none when the folder is missing.
std::vector<std::string> Files(const std::string& pattern) {
    std::vector<std::string> names;
    for (const platform::DirEntry& e : platform::FindFiles(RealWorldDir() + pattern, 0))
        names.push_back(e.name);
    return names;
}

// Lone LF and CR LF alike become CR LF.
std::string ToCrLf(const std::string& data) {
    std::string out;
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r')) out += '\r';
        out += data[i];
    }
    return out;
}

std::vector<std::string> CrLines(const std::string& data) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < data.size()) {
        size_t cr = data.find('\r', start);
        if (cr == std::string::npos) cr = data.size();
        lines.push_back(data.substr(start, cr - start));
        start = cr + 1;
        if (start < data.size() && data[start] == '\n') ++start;
    }
    return lines;
}

bool Has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

class RealWorld : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::DirectoryExists(RealWorldDir())) GTEST_SKIP() << "no " << RealWorldDir();
    }
};

TEST_F(RealWorld, NetscapeFiles) {
    const std::vector<std::string> files = Files("*.htm*");
    EXPECT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const std::string stored = testenv::ReadFile(RealWorldDir() + name);
        const std::string crlf = ToCrLf(stored);
        THarness h;
        h.ParseNetscape(crlf);

        // What the file holds, line by line: its headings, rules and link lines. None of these
        // files splits a tag over two lines or ends its top list before its last line.
        size_t headings = 0, rules = 0, links = 0;
        for (const std::string& line : CrLines(crlf)) {
            if (Has(line, "<H3")) ++headings;
            else if (Has(line, "</DL")) continue;
            else if (Has(line, "<HR")) ++rules;
            else if (Has(line, "<A ") && Has(line, "HREF")) ++links;
        }
        EXPECT_EQ(CountItems(h.Menu), headings + rules + links) << h.Tree();
        EXPECT_EQ(h.CurrentLog.Updates.size(), links);
        ForEachNode(h.Menu, [&](const TBookmarkNode& item, int) {
            EXPECT_EQ(characters::HeadBytes(item.Caption(), 45), item.Caption().size())
                << "more than 45 characters: " << item.Caption();
            if (item.Picture == h.Bookmarks.NetscapeLinkImage) {
                EXPECT_FALSE(item.Address().empty()) << item.Caption();
                EXPECT_EQ(item.Address().find_first_of("\" >"), std::string::npos) << item.Address();
            }
        });

        // As stored: a file with CR LF line ends reads the same; one with LF alone is one
        // line, which gives one entry at most.
        THarness a;
        a.ParseNetscape(stored);
        if (Has(stored, "\r\n")) EXPECT_EQ(a.Tree(), h.Tree());
        else EXPECT_LE(CountItems(a.Menu), 1u) << a.Tree();

        // The same file through the whole Navigator reader, natively (the in-memory registry
        // belongs to this process alone).
        if (!testenv::IsWine()) {
            const char* key = "Software\\Netscape\\Netscape Navigator\\Bookmark List";
            testenv::SetRegString(platform::RootKey::CurrentUser, key, "File Location", RealWorldDir() + name);
            THarness n;
            n.Step(&TSourceReader::ReadNavigatorBookmarks);
            testenv::DeleteRegTree(platform::RootKey::CurrentUser, key);
            ASSERT_EQ(n.Menu.Count(), 1);
            EXPECT_EQ(n.Menu.Items(0)->Caption(), "Navigator Bookmarks");
            EXPECT_EQ(CountItems(n.Menu), CountItems(a.Menu) + 1);
        }
    }
}

TEST_F(RealWorld, OperaHotLists) {
    const std::vector<std::string> files = Files("*.adr");
    EXPECT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const std::string stored = testenv::ReadFile(RealWorldDir() + name);
        const std::string crlf = ToCrLf(stored);
        THarness h;
        h.ParseHotList(crlf);
        size_t urls = 0, folders = 0;
        for (const std::string& line : CrLines(crlf)) {
            const size_t at = line.find_first_not_of(" \t");
            if (at == std::string::npos) continue;
            if (line.compare(at, 4, "#URL") == 0) ++urls;
            if (line.compare(at, 7, "#FOLDER") == 0) ++folders;
        }
        // Every link entry of these files has its NAME and URL lines; a folder without a NAME
        // line takes the next one, so folders may merge.
        EXPECT_EQ(h.CurrentLog.Updates.size(), urls);
        EXPECT_LE(CountItems(h.Menu), urls + folders);
        EXPECT_GE(CountItems(h.Menu), urls);

        THarness a;
        a.ParseHotList(stored);
        if (Has(stored, "\r\n")) EXPECT_EQ(a.Tree(), h.Tree());
        else EXPECT_EQ(a.Tree(), "");  // one line, which does not begin with "#"

        // Through the whole reader: "opera.ini" in a fresh Windows directory names the file.
        if (!testenv::IsWine()) {
            const std::string dir = testenv::UseFreshWindowsDir();
            testenv::WriteFile(testenv::Join(dir, "opera.ini"),
                               "[User Prefs]\nHot List File Ver2=" + RealWorldDir() + name + "\n");
            THarness r;
            r.Step(&TSourceReader::ReadOperaHotList);
            EXPECT_EQ(CountItems(r.Menu), a.Menu.Count() ? CountItems(a.Menu) + 1 : 0u);
        }
    }
}

TEST_F(RealWorld, OperaSettingsFiles) {
    if (testenv::IsWine()) GTEST_SKIP() << "the Windows directory of the prefix is shared";
    const std::vector<std::string> inis = Files("*.ini");
    const std::vector<std::string> hotLists = Files("*.adr");
    ASSERT_FALSE(hotLists.empty());
    for (const std::string& name : inis) {
        SCOPED_TRACE(name);
        const std::string ini = testenv::ReadFile(RealWorldDir() + name);
        const std::string dir = testenv::UseFreshWindowsDir();
        testenv::WriteFile(testenv::Join(dir, "opera.ini"), ini);
        THarness h;
        h.Step(&TSourceReader::ReadOperaHotList);
        EXPECT_EQ(h.Tree(), "");  // no hotlist key, or one naming a file of another machine
        EXPECT_TRUE(h.StatusLog.Updates.empty());

        // With the key put first in its settings section it names a hotlist that exists.
        std::string withKey = ini;
        const size_t section = withKey.find("[User Prefs]");
        ASSERT_NE(section, std::string::npos);
        withKey.insert(section + 12, "\nHot List File Ver2=" + RealWorldDir() + hotLists[0]);
        testenv::WriteFile(testenv::Join(dir, "opera.ini"), withKey);
        THarness r;
        r.Step(&TSourceReader::ReadOperaHotList);
        THarness direct;
        direct.ParseHotList(testenv::ReadFile(RealWorldDir() + hotLists[0]));
        EXPECT_EQ(CountItems(r.Menu), direct.Menu.Count() ? CountItems(direct.Menu) + 1 : 0u);
    }
}

}  // namespace
