// The load progress rule from the progress sink's events: the bar at each change and the counts
// and "Bookmarks" keys after, for the start-up display and for the live reload alike.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "app/booktray.h"
#include "bookmarks/ProgressTally.h"
#include "framework/ComCtrls.h"
#include "framework/Controls.h"
#include "platform/platform.h"

namespace {
// A source begins (with its status text), or an entry is read (with its caption).
struct Event {
    std::optional<TProgressKey> begins;
    std::string text;
};
Event Begin(TProgressKey key) {
    switch (key) {
    case TProgressKey::Explorer: return {key, "Explorer Favorites:"};
    case TProgressKey::Navigator: return {key, "Navigator Bookmarks:"};
    case TProgressKey::Communicator: return {key, "Communicator Bookmarks:"};
    case TProgressKey::Opera: return {key, "Opera HotList Items:"};
    case TProgressKey::Chromium: return {key, "Chromium Bookmarks:"};
    case TProgressKey::Firefox: return {key, "Firefox Bookmarks:"};
    case TProgressKey::Exported: return {key, "Exported Bookmarks:"};
    }
    return {};
}
Event Entry(std::string caption) { return {std::nullopt, std::move(caption)}; }

struct Bar {
    bool visible;
    int position, max;
    bool operator==(const Bar&) const = default;
};
void PrintTo(const Bar& b, std::ostream* os) {
    *os << (b.visible ? "shown " : "hidden ") << b.position << "/" << b.max;
}

struct Case {
    const char* name;
    const char* ini;          // the "Bookmarks" section before the load
    const char* lastStatus;   // LastStatus before it: empty as at start-up
    std::vector<Event> events;
    std::vector<Bar> bars;    // after each progress change
    const char* keys;         // the section after the load, in key order
    const char* counts;       // the seven counts after it, in key order
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Loads as at start-up, where the status before the first change is empty.
const Case kLoads[] = {
    {"FirstRun", "", "",
     {Begin(TProgressKey::Explorer), Entry("a"), Entry("b"), Entry("c"), Begin(TProgressKey::Navigator),
      Entry("d"), Entry("e"), Begin(TProgressKey::Communicator), Entry("f")},
     {{true, 0, 0}, {false, 0, 0}, {false, 0, 0}, {false, 0, 0}, {false, 0, 0}, {false, 0, 0}},
     "Navigator=1 Explorer=2", "1 0 2 0 0 0 0"},
    {"BarFillsToLastLoadsCount", "Explorer=2\r\nOpera=3\r\n", "",
     {Begin(TProgressKey::Explorer), Entry("a"), Entry("b"), Entry("c"), Begin(TProgressKey::Opera), Entry("d"),
      Entry("e")},
     {{true, 0, 2}, {true, 1, 2}, {true, 2, 2}, {true, 0, 3}, {true, 1, 3}},
     "Explorer=2 Opera=1", "0 0 2 1 0 0 0"},
    // The hidden edit tells only real changes: a caption equal to the one before is none, even
    // across two sources, and the first one is compared with the edit's text from before.
    {"EqualCaptionAcrossSources", "Navigator=5\r\n", "",
     {Begin(TProgressKey::Explorer), Entry("a"), Entry("b"), Begin(TProgressKey::Navigator), Entry("b"),
      Entry("c"), Entry("d")},
     {{true, 0, 0}, {false, 0, 0}, {false, 0, 5}, {true, 1, 5}},
     "Navigator=1 Explorer=1", "1 0 1 0 0 0 0"},
    {"FirstCaptionEqualToTheEditsText", "", "",
     {Begin(TProgressKey::Firefox), Entry(kEdit1DesignText), Entry("x"), Entry("y")},
     {{true, 0, 0}, {false, 0, 0}},
     "Firefox=1", "0 0 0 0 0 1 0"},
    // Opera names itself again at each level of its file: one source all the same.
    {"SameSourceBegunAgain", "", "",
     {Begin(TProgressKey::Opera), Entry("a"), Begin(TProgressKey::Opera), Entry("b"), Begin(TProgressKey::Opera),
      Entry("c")},
     {{true, 0, 0}, {false, 0, 0}, {false, 0, 0}},
     "Opera=2", "0 0 0 2 0 0 0"},
    // A source that begins and reads nothing (its browser gone) keeps its count and key.
    {"SourceWithoutEntriesKeepsItsKey", "Opera=7\r\n", "",
     {Begin(TProgressKey::Explorer), Entry("a"), Entry("b"), Begin(TProgressKey::Opera),
      Begin(TProgressKey::Chromium), Entry("c"), Entry("d"), Entry("e")},
     {{true, 0, 0}, {false, 0, 0}, {false, 0, 0}, {false, 0, 0}, {false, 0, 0}},
     "Explorer=1 Opera=7 Chromium=2", "0 0 1 7 2 0 0"},
    {"SourceComingBackStartsAgain", "", "",
     {Begin(TProgressKey::Explorer), Entry("a"), Entry("b"), Entry("c"), Begin(TProgressKey::Navigator), Entry("d"),
      Begin(TProgressKey::Explorer), Entry("e"), Entry("f")},
     {{true, 0, 0}, {false, 0, 0}, {false, 0, 0}, {false, 0, 0}, {false, 0, 2}, {true, 1, 2}},
     "Explorer=1", "0 0 1 0 0 0 0"},
    // The exported files the "Stores" section names count apart from every browser's.
    {"ExportedFilesAfterFirefox", "Firefox=2\r\nExported=3\r\n", "",
     {Begin(TProgressKey::Firefox), Entry("a"), Entry("b"), Entry("c"), Begin(TProgressKey::Exported), Entry("d"),
      Entry("e")},
     {{true, 0, 2}, {true, 1, 2}, {true, 2, 2}, {true, 0, 3}, {true, 1, 3}},
     "Firefox=2 Exported=1", "0 0 0 0 0 2 1"},
    {"NegativeCountIsAnEmptyBar", "Chromium=-3\r\n", "",
     {Begin(TProgressKey::Chromium), Entry("a"), Entry("b")},
     {{true, 0, 0}, {false, 0, 0}},
     "Chromium=1", "0 0 0 0 1 0 0"},
};

// The status of the last change carries over to the next load: the same source goes on from
// its count and the bar from where it stood.
const Case kRefreshes[] = {
    {"SameStatusAsLastLoadGoesOn", "Explorer=2\r\n", "Explorer Favorites:",
     {Begin(TProgressKey::Explorer), Entry("a"), Entry("b"), Entry("c")},
     {{true, 1, 100}, {true, 2, 100}, {true, 3, 100}},
     "Explorer=5", "0 0 5 0 0 0 0"},
    {"OtherStatusThanLastLoadStartsAgain", "Explorer=2\r\n", "Opera HotList Items:",
     {Begin(TProgressKey::Explorer), Entry("a"), Entry("b"), Entry("c")},
     {{true, 0, 2}, {true, 1, 2}, {true, 2, 2}},
     "Explorer=2", "0 0 2 0 0 0 0"},
};

class ProgressRule : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        iniPath = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
        testenv::RemoveFile(iniPath);
    }
    void TearDown() override {
        form.reset();
        testenv::RemoveFile(iniPath);
    }
    void Start() {
        testenv::WriteFile(iniPath, std::string("[Bookmarks]\r\n") + GetParam().ini);
        form = std::make_unique<TForm1>(nullptr);
        LastStatus = GetParam().lastStatus;
    }
    // The section as the settings file holds it, and the form's counts.
    std::string Keys() const {
        std::string keys;
        for (TProgressKey key : kProgressKeys) {
            const std::string value = platform::ReadProfileValue(iniPath, "Bookmarks", SettingsKeyOf(key), "");
            if (!value.empty()) keys += (keys.empty() ? "" : " ") + std::string(SettingsKeyOf(key)) + "=" + value;
        }
        return keys;
    }
    std::string Counts() const {
        std::string counts;
        for (TProgressKey key : kProgressKeys) counts += (counts.empty() ? "" : " ") + std::to_string(form->Marks(key));
        return counts;
    }
    std::string iniPath;
    std::unique_ptr<TForm1> form;
};

// As the bookmark component reports a load to the window.
TEST_P(ProgressRule, AtStartUpAndRefresh) {
    const Case& c = GetParam();
    Start();
    std::vector<Bar> bars;
    const TNotifyEvent handler = form->Edit1->OnChange;
    form->Edit1->OnChange = [&](TObject* sender) {
        handler(sender);
        bars.push_back({form->ProgressBar1->Visible(), form->ProgressBar1->Position(), form->ProgressBar1->Max()});
    };
    TProgressSink& sink = *form;
    for (const Event& e : c.events) {
        if (e.begins) sink.SourceBegins(*e.begins, e.text);
        else sink.EntryRead(e.text);
    }
    EXPECT_EQ(bars, c.bars);
    EXPECT_EQ(Keys(), c.keys);
    EXPECT_EQ(Counts(), c.counts);
}

// The same load read by a live reload: the counts and keys of a start-up load, whatever the
// window's status from before.
class LiveProgressRule : public ProgressRule {};
TEST_P(LiveProgressRule, AtALiveReload) {
    const Case& c = GetParam();
    Start();
    LastStatus = "Firefox Bookmarks:";
    TProgressTally tally(kEdit1DesignText);
    for (const Event& e : c.events) {
        if (e.begins) tally.SourceBegins(*e.begins, e.text);
        else tally.EntryRead(e.text);
    }
    form->TakeLiveCounts(tally);
    EXPECT_EQ(Keys(), c.keys);
    EXPECT_EQ(Counts(), c.counts);
    std::string last;  // every case's last source reads something
    for (const Event& e : c.events)
        if (e.begins) last = e.text;
    EXPECT_EQ(LastStatus, last) << "the status of the last change";
}

const auto kName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Loads, ProgressRule, ::testing::ValuesIn(kLoads), kName);
INSTANTIATE_TEST_SUITE_P(Refreshes, ProgressRule, ::testing::ValuesIn(kRefreshes), kName);
INSTANTIATE_TEST_SUITE_P(Loads, LiveProgressRule, ::testing::ValuesIn(kLoads), kName);

}  // namespace
