// The find window's model: typing, moving the selection, opening, closing, and a rebuilt source.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "framework/FindWindow.h"
#include "platform/windows_constants.h"

namespace {
// Links by caption; a query matches the captions that contain it, in order.
class TListSource : public TFindSource {
public:
    std::vector<std::string> links;
    std::size_t Size() const override { return links.size(); }
    void Find(std::string_view query, std::vector<std::uint32_t>& entries) const override {
        if (query.empty()) return;
        for (std::uint32_t i = 0; i < links.size(); ++i)
            if (links[i].find(query) != std::string::npos) entries.push_back(i);
    }
    TFindRow Row(std::uint32_t entry) const override { return {links[entry], "", "", 2}; }
    std::string Identity(std::uint32_t entry) const override { return links[entry]; }
};

struct FindWindowTest : ::testing::Test {
    TListSource source;
    TFindWindow window{nullptr};
    std::vector<std::string> opened;
    void SetUp() override {
        for (int i = 0; i < 30; ++i) source.links.push_back("link " + std::to_string(i));
        window.Source = &source;
        window.OnOpen = [this](TObject* sender, std::uint32_t entry) {
            EXPECT_EQ(sender, &window);
            EXPECT_FALSE(window.IsOpen()) << "the window closes before the link opens";
            opened.push_back(source.links[entry]);
        };
        window.Open();
    }
    std::string SelectedCaption() const { return window.Row(window.Selected()).caption; }
};

TEST_F(FindWindowTest, EmptyQueryShowsNoRowsAndTheCount) {
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(window.RowCount(), 0);
    EXPECT_EQ(window.Selected(), -1);
    EXPECT_EQ(window.EmptyText(), "Type to find among 30 bookmarks");
    window.SetQuery("link 2");
    window.SetQuery("");
    EXPECT_EQ(window.RowCount(), 0);
    EXPECT_EQ(window.Selected(), -1);
}

TEST_F(FindWindowTest, EachQuerySelectsTheFirstRow) {
    window.SetQuery("link");
    window.KeyDown(platform::VkDown, false);
    window.SetQuery("link 1");  // link 1, link 10 ... link 19
    EXPECT_EQ(window.RowCount(), 11);
    EXPECT_EQ(SelectedCaption(), "link 1");
    window.SetQuery("nothing");
    EXPECT_EQ(window.Selected(), -1);
    window.KeyDown(platform::VkDown, false);
    window.KeyDown(platform::VkReturn, false);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(window.IsOpen()) << "Enter on no row keeps the window";
}

TEST_F(FindWindowTest, KeysMoveTheSelectionWithinTheRows) {
    window.SetQuery("link");
    window.PageRows = 8;
    struct Step { int key; bool ctrl; int selected; };
    const Step steps[] = {
        {platform::VkUp, false, 0},    {platform::VkDown, false, 1},  {platform::VkDown, false, 2},
        {platform::VkNext, false, 10}, {platform::VkNext, false, 18}, {platform::VkNext, false, 26},
        {platform::VkNext, false, 29}, {platform::VkDown, false, 29}, {platform::VkPrior, false, 21},
        {platform::VkHome, true, 0},   {platform::VkPrior, false, 0}, {platform::VkEnd, true, 29},
        {platform::VkUp, false, 28},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(window.KeyDown(s.key, s.ctrl));
        EXPECT_EQ(window.Selected(), s.selected) << "key " << s.key;
    }
    // Home and End without Ctrl, and typing, belong to the edit box.
    EXPECT_FALSE(window.KeyDown(platform::VkHome, false));
    EXPECT_FALSE(window.KeyDown(platform::VkEnd, false));
    EXPECT_FALSE(window.KeyDown('A', false));
    EXPECT_EQ(window.Selected(), 28);
}

TEST_F(FindWindowTest, EnterAndDoubleClickOpenTheLinkAndClose) {
    window.SetQuery("link 2");
    window.KeyDown(platform::VkDown, false);
    window.KeyDown(platform::VkReturn, false);
    EXPECT_EQ(opened, std::vector<std::string>{"link 20"});
    EXPECT_FALSE(window.IsOpen());

    window.Open();
    EXPECT_EQ(window.Query(), "") << "opening again starts empty";
    EXPECT_EQ(window.RowCount(), 0);
    window.SetQuery("link 1");
    window.Choose(3);
    window.Choose(0);  // the window is closed: its rows are gone
    EXPECT_EQ(opened, (std::vector<std::string>{"link 20", "link 12"}));
}

TEST_F(FindWindowTest, EscapeToggleAndLosingTheForegroundClose) {
    for (int way = 0; way < 3; ++way) {
        window.Open();
        window.SetQuery("link");
        if (way == 0) {
            EXPECT_TRUE(window.KeyDown(platform::VkEscape, false));
        } else if (way == 1) {
            window.Toggle();
        } else {
            window.Deactivated();
        }
        EXPECT_FALSE(window.IsOpen()) << way;
        EXPECT_EQ(window.RowCount(), 0) << way;
    }
    window.Toggle();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(opened.empty());
}

// A peer that counts what it is told.
struct TCountingPeer : TFindPeer {
    int* shown;
    int* hidden;
    TCountingPeer(int* s, int* h) : shown(s), hidden(h) {}
    void Shown(TFindWindow&) override { ++*shown; }
    void Hidden(TFindWindow&) override { ++*hidden; }
    void Changed(TFindWindow&) override {}
};

TEST_F(FindWindowTest, ARebuildNeverShowsAClosedWindow) {
    int shown = 0, hidden = 0;
    window.Close();
    window.SetPeer(std::make_unique<TCountingPeer>(&shown, &hidden));
    window.SourceChanging();
    source.links.push_back("link new");
    window.SourceChanged();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(shown, 0);
    window.Open();
    window.Open();
    window.Close();
    window.Close();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(FindWindowTest, ARebuildKeepsTheSelectionOnTheSameLink) {
    window.SetQuery("link 1");
    window.KeyDown(platform::VkDown, false);
    window.KeyDown(platform::VkDown, false);
    ASSERT_EQ(SelectedCaption(), "link 11");
    // New links ahead of it, others gone: the same link is selected at its new row.
    window.SourceChanging();
    EXPECT_EQ(window.RowCount(), 0) << "no row names an entry of the old source";
    EXPECT_EQ(window.Selected(), -1);
    source.links.erase(source.links.begin() + 10);
    source.links.insert(source.links.begin(), {"link 1a", "link 1b", "link 1c"});
    window.SourceChanged();
    EXPECT_EQ(window.Query(), "link 1");
    EXPECT_EQ(SelectedCaption(), "link 11");
    EXPECT_EQ(window.Selected(), 4);
    // Once it is gone, the first row.
    window.SourceChanging();
    source.links.erase(std::find(source.links.begin(), source.links.end(), "link 11"));
    window.SourceChanged();
    EXPECT_EQ(window.Selected(), 0);
    EXPECT_EQ(SelectedCaption(), "link 1a");
    // A rebuild that leaves nothing matching.
    window.SourceChanging();
    source.links.clear();
    window.SourceChanged();
    EXPECT_EQ(window.Selected(), -1);
    EXPECT_EQ(window.EmptyText(), "Type to find among 0 bookmarks");
}
}  // namespace

namespace {
struct BoundsCase {
    int dpi;
    TFindBounds work, expected;
};
class FindWindowPlace : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(FindWindowPlace, ScaledAndCentredWithinTheWorkArea) {
    const TFindBounds b = FindWindowBounds(GetParam().dpi, GetParam().work);
    const TFindBounds& e = GetParam().expected;
    EXPECT_EQ(b.left, e.left);
    EXPECT_EQ(b.top, e.top);
    EXPECT_EQ(b.width, e.width);
    EXPECT_EQ(b.height, e.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, FindWindowPlace, ::testing::Values(
    BoundsCase{96, {0, 0, 1024, 738}, {212, 159, 600, 420}},
    BoundsCase{144, {0, 0, 1920, 1040}, {510, 205, 900, 630}},
    BoundsCase{192, {0, 0, 1024, 738}, {0, 0, 1024, 738}},          // larger than the work area
    BoundsCase{192, {0, 0, 2560, 1560}, {680, 360, 1200, 840}},
    BoundsCase{168, {0, 0, 1920, 1040}, {435, 152, 1050, 735}},     // 175 %
    BoundsCase{120, {1920, 40, 1280, 984}, {2185, 269, 750, 525}},  // a second monitor, taskbar on top
    BoundsCase{96, {-1280, 0, 1280, 400}, {-940, 0, 600, 400}},
    BoundsCase{0, {0, 0, 800, 600}, {100, 90, 600, 420}}));         // no figure from the system
}  // namespace
