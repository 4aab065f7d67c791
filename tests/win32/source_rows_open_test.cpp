// The opening half of the source table's test, on the real thing: each browser row installed with
// a capturing stand-in as its executable; a link read from its store is opened through
// TGoToWeb::ExecuteIn and the stand-in receives exactly the row's switches for that profile.
#include <windows.h>

#include <gtest/gtest.h>

#include "../unit/source_layout.h"
#include "controls/GoToWeb.h"
#include "platform/platform.h"

namespace {
using sourcelayout::TMachine;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::vector<std::string> ExpectedArgs(const TSourceRow& row, const std::string& profile, const std::string& url) {
    if (row.Family == TSourceFamily::Firefox) return {"-P", profile, "-new-tab", url};
    if (row.OneProfileFolder) return {"--", url};
    return {"--profile-directory=" + profile, "--single-argument", url};
}

class OpenedRow : public ::testing::TestWithParam<const TSourceRow*> {};

TEST_P(OpenedRow, TheLinkOpensInTheRowsOwnStandIn) {
    const TSourceRow& row = *GetParam();
    const std::string capture = testenv::ReadFile(platform::ExeDirectory() + "\\capture.exe");
    ASSERT_FALSE(capture.empty()) << "capture.exe is built beside the test program";
    TMachine machine;
    const sourcelayout::TInstalled installed = machine.Install(row, capture);
    machine.Step(&TSourceReader::ReadChromiumBookmarks);
    machine.Step(&TSourceReader::ReadFirefoxBookmarks);
    const TBookmarkNode* link = nullptr;
    ForEachNode(machine.Menu, [&](const TBookmarkNode& item, int) {
        if (!item.Address().empty()) link = &item;
    });
    ASSERT_NE(link, nullptr) << machine.Tree();
    const TBrowserOrigin* origin = machine.Builder.OriginOf(*link);
    ASSERT_NE(origin, nullptr);

    TGoToWeb web(nullptr);
    web.Url = link->Address();
    ASSERT_TRUE(web.ExecuteIn(*origin));
    const std::string args = installed.exe + ".args";
    // The stand-in writes its arguments once it runs; it is a process of its own.
    for (int i = 0; i < 200 && testenv::ReadFile(args).empty(); ++i) Sleep(50);
    EXPECT_EQ(Lines(testenv::ReadFile(args)), ExpectedArgs(row, installed.profile, installed.url));
}

INSTANTIATE_TEST_SUITE_P(Table, OpenedRow, ::testing::ValuesIn(sourcelayout::BrowserRows()),
                         [](const auto& info) { return sourcelayout::TestName(info.param); });

}  // namespace
