// Control model rules: timer intervals, progress bar range and stepping, label autosize,
// children in drawing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ComCtrls.h"
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"

namespace {
// Records what the model asks of its countdown.
class RecordingTimerPeer : public TTimerPeer {
public:
    explicit RecordingTimerPeer(std::vector<std::string>& log) : FLog(log) {}
    void Start(TTimer& t) override { FLog.push_back("start " + std::to_string(t.Interval())); }
    void Stop(TTimer&) override { FLog.push_back("stop"); }

private:
    std::vector<std::string>& FLog;
};

struct TimerStep { const char* action; unsigned value; std::vector<std::string> log; };

TEST(Timer, IntervalAndEnabledRules) {
    // Each row acts on a timer that was made stopped with 3000 ms, then started.
    const TimerStep rows[] = {
        {"same interval", 3000, {}},
        {"different interval", 15000, {"start 15000"}},
        {"enable again", 1, {}},
        {"disable", 0, {"stop"}},
        {"interval 0", 0, {"stop"}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> log;
        TTimer t(nullptr);
        t.SetEnabled(false);
        t.SetInterval(3000);
        t.AdoptPeer(std::make_unique<RecordingTimerPeer>(log));
        t.SetEnabled(true);
        ASSERT_EQ(log, std::vector<std::string>({"stop", "start 3000"}));
        log.clear();
        std::string a = row.action;
        if (a == "same interval" || a == "different interval" || a == "interval 0") t.SetInterval(row.value);
        else t.SetEnabled(row.value != 0);
        EXPECT_EQ(log, row.log) << row.action;
    }
}

TEST(Timer, StoppedTimerKeepsItsIntervalAndDoesNotFire) {
    std::vector<std::string> log;
    TTimer t(nullptr);
    t.AdoptPeer(std::make_unique<RecordingTimerPeer>(log));
    int fired = 0;
    t.OnTimer = [&](TObject* s) { EXPECT_EQ(s, &t); ++fired; };
    t.SetInterval(3000);
    t.Timer();
    t.SetEnabled(false);
    t.Timer();  // a tick already queued when it stopped
    EXPECT_EQ(t.Interval(), 3000u);
    EXPECT_EQ(fired, 1);
    log.clear();
    t.SetInterval(15000);  // stopped: nothing starts
    EXPECT_TRUE(log.empty());
    t.SetEnabled(true);
    EXPECT_EQ(log, std::vector<std::string>({"start 15000"}));
}

TEST(ProgressBar, StepItWrapsToTheMinimum) {
    const struct { int min, max, pos, step; int after; } rows[] = {
        {0, 100, 0, 1, 1},
        {0, 100, 99, 1, 100},
        {0, 100, 100, 1, 0},   // would pass the maximum
        {0, 3, 2, 5, 0},
        {10, 20, 20, 1, 10},
        {0, 0, 0, 1, 0},       // an empty range stays put
    };
    for (const auto& r : rows) {
        TProgressBar bar(nullptr);
        bar.SetRange(r.min, r.max);
        bar.SetPosition(r.pos);
        bar.SetStep(r.step);
        bar.StepIt();
        EXPECT_EQ(bar.Position(), r.after) << r.min << ".." << r.max << " at " << r.pos;
    }
}

TEST(ProgressBar, PositionStaysInsideTheRange) {
    TProgressBar bar(nullptr);
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetPosition(80);
    bar.SetMax(30);
    EXPECT_EQ(bar.Position(), 30);
}

TEST(ProgressBar, RangeBelowTheMinimumIsRefused) {
    TProgressBar bar(nullptr);
    bar.SetMax(0);  // equal to the minimum: allowed
    EXPECT_EQ(bar.Max(), 0);
    const struct { const char* name; void (*act)(TProgressBar&); } rows[] = {
        {"negative maximum", [](TProgressBar& b) { b.SetMax(-1); }},
        {"minimum above maximum", [](TProgressBar& b) { b.SetMin(1); }},
        {"inverted range", [](TProgressBar& b) { b.SetRange(5, 4); }},
    };
    for (const auto& r : rows) {
        try {
            r.act(bar);
            ADD_FAILURE() << r.name << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "TProgressBar property out of range") << r.name;
        }
        EXPECT_EQ(bar.Min(), 0) << r.name;
        EXPECT_EQ(bar.Max(), 0) << r.name;
    }
}

TEST(Label, AutoSizeFollowsTheShownText) {
    const struct { const char* caption; bool showAccel; bool autoSize; bool wordWrap; int width; } rows[] = {
        {"Loading Bookmarks...", true, true, false, 100},
        {"&Refresh", true, true, false, 35},        // the accelerator marker is not shown
        {"A && B", true, true, false, 25},
        {"A && B", false, true, false, 30},         // shown as typed
        {"", true, true, false, 0},
        {"fixed", true, false, false, 77},
        {"wrapped text", true, true, true, 77},     // word-wrapped labels keep their width
    };
    // The rule is measured with the headless stand-in, whatever an earlier test attached.
    const TextMetricsFn attached = TextMetrics;
    TextMetrics = {};
    for (const auto& r : rows) {
        TLabel l(nullptr);
        l.SetBounds(6, 200, 77, 26);
        l.ShowAccelChar = r.showAccel;
        l.AutoSize = r.autoSize;
        l.WordWrap = r.wordWrap;
        l.SetCaption(r.caption);
        EXPECT_EQ(l.Width(), r.width) << r.caption;
        EXPECT_EQ(l.Left(), 6) << r.caption;
    }
    TextMetrics = attached;
}

TEST(Controls, ChildrenKeepTheirDrawingOrderAndOutliveTheirParent) {
    auto* panel = new TPanel(nullptr);
    TImage back(nullptr);
    TLabel front(nullptr);
    back.SetParent(panel);
    front.SetParent(panel);
    EXPECT_EQ(panel->Controls(), std::vector<TControl*>({&back, &front}));
    back.SetParent(nullptr);
    back.SetParent(panel);  // given again: now in front
    EXPECT_EQ(panel->Controls(), std::vector<TControl*>({&front, &back}));
    delete panel;
    EXPECT_EQ(front.Parent(), nullptr);
    EXPECT_EQ(back.Parent(), nullptr);
}

TEST(Image, PictureChangeReachesThePeer) {
    struct CountingPeer : TControlPeer {
        int changed = 0;
        void Changed(TControl&) override { ++changed; }
        void Update(TControl&) override {}
    } peer;
    TImage image(nullptr);
    image.Peer = &peer;
    image.Picture().Assign(TBitmap(2, 2));
    EXPECT_EQ(peer.changed, 1);
}
}  // namespace
