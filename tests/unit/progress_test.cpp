// The load progress display: bar placement and visibility, the per-source counts and their
// stored values across loads, and the integer increment behind them.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "app/booktray.h"
#include "app/mthutils.h"
#include "controls/Bookmarks.h"
#include "framework/ComCtrls.h"
#include "framework/ExtCtrls.h"
#include "platform/platform.h"

namespace {
const TProgressStatus kExplorer{TProgressKey::Explorer, "Explorer Favorites:"};
const TProgressStatus kNavigator{TProgressKey::Navigator, "Navigator Bookmarks:"};
const TProgressStatus kCommunicator{TProgressKey::Communicator, "Communicator Bookmarks:"};
const TProgressStatus kOpera{TProgressKey::Opera, "Opera HotList Items:"};

struct Change { bool visible; int position, max; };

// Remembers the bar as each immediate repaint of the window finds it.
class RepaintLog : public TControlPeer {
public:
    explicit RepaintLog(TProgressBar* bar) : FBar(bar) {}
    void Changed(TControl&) override {}
    void Update(TControl&) override {
        repaints.push_back({FBar->Left(), FBar->Width(), FBar->Visible()});
    }
    struct Repaint { int left, width; bool visible; };
    std::vector<Repaint> repaints;

private:
    TProgressBar* FBar;
};

class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        iniPath = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
        testenv::RemoveFile(iniPath);
        LastStatus.clear();  // as at program start
    }
    void TearDown() override {
        form.reset();
        std::filesystem::remove(iniPath);  // a file, or the folder standing in its way
    }
    void Start(const std::string& ini = "") {
        if (!ini.empty()) testenv::WriteFile(iniPath, ini);
        form = std::make_unique<TForm1>(nullptr);
    }
    // One source as the bookmark component reports it: its name, then one caption per link.
    std::vector<Change> Read(const TProgressStatus& status, int links) {
        std::vector<Change> seen;
        form->ShowStatus(status);
        for (int i = 0; i < links; ++i) {
            form->Edit1->SetText(status.text + " link " + std::to_string(i) + " of " + std::to_string(++serial));
            seen.push_back({form->ProgressBar1->Visible(), form->ProgressBar1->Position(),
                            form->ProgressBar1->Max()});
        }
        return seen;
    }
    std::string Key(const char* key) {
        return platform::ReadProfileValue(iniPath, "Bookmarks", key, "absent");
    }
    std::string iniPath;
    std::unique_ptr<TForm1> form;
    int serial = 0;
};

TEST_F(Progress, BarStartsFiveBeyondTheLabelAndEndsAt336) {
    Start();
    for (const TProgressStatus& status : {kExplorer, kOpera, TProgressStatus{{}, ""},
                                          TProgressStatus{{}, "A much longer status text than any source writes"}}) {
        SCOPED_TRACE(status.text);
        form->ShowStatus(status);
        form->Edit1->SetText("next " + status.text);
        const int w = form->bmLabel->Width();
        EXPECT_EQ(form->ProgressBar1->Left(), 2 + w + 9);
        EXPECT_EQ(form->ProgressBar1->Width(), 343 - w - 18);
        EXPECT_EQ(form->ProgressBar1->Left() + form->ProgressBar1->Width(), 336);
        EXPECT_EQ(form->ProgressBar1->Top(), 202);
        EXPECT_EQ(form->ProgressBar1->Height(), 10);
    }
}

TEST_F(Progress, RepaintComesAfterThePlacementAndTheVisibility) {
    Start();
    auto log = std::make_unique<RepaintLog>(form->ProgressBar1);
    RepaintLog* repaints = log.get();
    form->AdoptPeer(std::move(log));
    Read(kExplorer, 2);
    ASSERT_EQ(repaints->repaints.size(), 2u);
    const int w = form->bmLabel->Width();
    EXPECT_EQ(repaints->repaints[0].left, 2 + w + 9);
    EXPECT_TRUE(repaints->repaints[0].visible);   // the design maximum 100
    EXPECT_FALSE(repaints->repaints[1].visible);  // the first change set the maximum to 0
}

TEST_F(Progress, FirstRunShowsTheBarOnceThenStoresEachCountLessOne) {
    Start();
    std::vector<Change> ie = Read(kExplorer, 3);
    EXPECT_TRUE(ie[0].visible);
    EXPECT_EQ(ie[0].position, 0);
    EXPECT_EQ(ie[0].max, 0);
    EXPECT_FALSE(ie[1].visible);
    EXPECT_FALSE(ie[2].visible);
    for (const Change& c : Read(kNavigator, 2)) EXPECT_FALSE(c.visible);
    Read(kCommunicator, 1);
    Read(kOpera, 4);
    EXPECT_EQ(Key("Explorer"), "2");
    EXPECT_EQ(Key("Navigator"), "1");
    EXPECT_EQ(Key("Communicator"), "absent");  // one change: counted 0, never written
    EXPECT_EQ(Key("Opera"), "3");
    EXPECT_EQ(form->ExplorerMarks, 2);
    EXPECT_EQ(form->CommunicatorMarks, 0);
}

TEST_F(Progress, SecondRunFillsTheBarAndStartsAgainPastTheEnd) {
    Start("[Bookmarks]\r\nExplorer=3\r\nNavigator=2\r\n");
    std::vector<Change> ie = Read(kExplorer, 4);
    std::vector<int> positions;
    for (const Change& c : ie) positions.push_back(c.position);
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ie[3].max, 3);

    std::vector<Change> nav = Read(kNavigator, 5);  // more links than last time
    positions.clear();
    for (const Change& c : nav) positions.push_back(c.position);
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(Key("Explorer"), "3");
    EXPECT_EQ(Key("Navigator"), "4");
}

TEST_F(Progress, VisibilityAtASourcesFirstChangeFollowsThePreviousMaximum) {
    Start("[Bookmarks]\r\nExplorer=0\r\nNavigator=5\r\nOpera=2\r\n");
    Read(kExplorer, 2);                        // maximum 0 from here
    std::vector<Change> nav = Read(kNavigator, 2);
    EXPECT_FALSE(nav[0].visible);
    EXPECT_TRUE(nav[1].visible);               // Navigator's 5 now stands
    std::vector<Change> opera = Read(kOpera, 1);
    EXPECT_TRUE(opera[0].visible);
}

TEST_F(Progress, CountsPerSourceAndLoad) {
    // k changes per source in one load, against what the counts held before it.
    struct Case { const char* name; int k; bool fresh; int before; std::string countAfter, keyAfter; };
    const Case cases[] = {
        {"no change", 0, true, 7, "7", "7"},
        {"one fresh change", 1, true, 7, "0", "7"},
        {"several fresh", 4, true, 7, "3", "3"},
        {"going on", 3, false, 7, "10", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LastStatus = c.fresh ? "" : kOpera.text;
        Start("[Bookmarks]\r\nOpera=" + std::to_string(c.before) + "\r\n");
        if (c.k > 0) Read(kOpera, c.k);
        EXPECT_EQ(std::to_string(form->OperaMarks), c.countAfter);
        EXPECT_EQ(Key("Opera"), c.keyAfter);
        form.reset();
    }
}

TEST_F(Progress, RefreshWithOnlyOneSourceGoesOnFromThePreviousTotal) {
    Start();
    const int n = 3;
    std::vector<std::string> stored;
    for (int load = 0; load < 3; ++load) {
        Read(kExplorer, n);
        stored.push_back(Key("Explorer"));
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"2", "5", "8"}));  // n-1, 2n-1, 3n-1
}

TEST_F(Progress, SameCaptionTwiceIsOneChange) {
    Start();
    form->ShowStatus(kNavigator);
    for (const char* caption : {"a", "b", "b", "c"}) form->Edit1->SetText(caption);
    EXPECT_EQ(Key("Navigator"), "2");
}

TEST_F(Progress, StatusOfNoSourceOnlyMovesTheBar) {
    Start("[Bookmarks]\r\nExplorer=4\r\n");
    Read(kExplorer, 3);
    std::vector<Change> other = Read({{}, "Reading something else"}, 3);
    EXPECT_EQ(other[0].position, 0);
    EXPECT_EQ(other[0].max, 4);  // kept: no row to take a maximum from
    EXPECT_EQ(other[2].position, 2);
    EXPECT_EQ(form->ExplorerMarks, 2);
    EXPECT_EQ(Key("Explorer"), "2");
}

TEST_F(Progress, NegativeStoredCountGivesAnEmptyBar) {
    Start("[Bookmarks]\r\nExplorer=-4\r\n");
    std::vector<Change> ie;
    EXPECT_NO_THROW(ie = Read(kExplorer, 3));
    EXPECT_EQ(ie[0].max, 0);
    EXPECT_FALSE(ie[1].visible);
    EXPECT_EQ(Key("Explorer"), "2");
}

#ifndef _WIN32
// Under Wine the settings file is the machine's one; other programs must not find it blocked.
TEST_F(Progress, FailedCountWriteLeavesTheHandler) {
    Start();
    Read(kOpera, 1);
    testenv::MakeDir(iniPath);  // the settings file cannot be written from here on
    form->Edit1->OnChange = nullptr;
    form->Edit1->SetText("quiet");
    try {
        form->Edit1Change(form->Edit1);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Unable to write to quorvel.ini");
    }
}
#endif

struct IncCase { int before, after; };
class PreIncrement : public ::testing::TestWithParam<IncCase> {};
TEST_P(PreIncrement, AddsOneInPlaceAndReturnsTheNewValue) {
    int v = GetParam().before;
    EXPECT_EQ(PreInc(v), GetParam().after);
    EXPECT_EQ(v, GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Values, PreIncrement, ::testing::Values(
    IncCase{0, 1}, IncCase{-1, 0}, IncCase{41, 42}, IncCase{INT_MAX, INT_MIN}));
}  // namespace

namespace {
TEST_F(Progress, ChromiumAndFirefoxRowsCountAfterTheOriginalOnes) {
    Start("[Bookmarks]\r\nChromium=2\r\nFirefox=4\r\n");
    EXPECT_EQ(form->ChromiumMarks, 2);
    EXPECT_EQ(form->FirefoxMarks, 4);
    // Each status names its own source, none of the original rows.
    const std::vector<Change> chromium = Read({TProgressKey::Chromium, "Chromium Bookmarks:"}, 3);
    EXPECT_EQ(chromium.back().max, 2);
    const std::vector<Change> firefox = Read({TProgressKey::Firefox, "Firefox Bookmarks:"}, 5);
    EXPECT_EQ(firefox.back().max, 4);
    EXPECT_EQ(form->ChromiumMarks, 2);
    EXPECT_EQ(form->FirefoxMarks, 4);
    EXPECT_EQ(Key("Chromium"), "2");
    EXPECT_EQ(Key("Firefox"), "4");
    EXPECT_EQ(Key("Opera"), "absent");
}

TEST_F(Progress, SourcesSwitchesAreReadAtCreation) {
    struct Case { const char* ini; bool chromium, firefox; } cases[] = {
        {"", true, true},
        {"[Sources]\r\nChromium=0\r\n", false, true},
        {"[Sources]\r\nFirefox=0\r\nChromium=1\r\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        testenv::RemoveFile(iniPath);
        Start(c.ini);
        EXPECT_EQ(form->Bookmarks1->ReadChromium, c.chromium);
        EXPECT_EQ(form->Bookmarks1->ReadFirefox, c.firefox);
    }
}
}  // namespace
