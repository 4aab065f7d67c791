// The find window on screen under Wine: its place and size, top-most and in the foreground, an
// owner-data list that costs no window-system object per row, and the closing rules.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FindWindow.h"
#include "framework/find_window.h"
#include "unix_side.h"

namespace {
// Links numbered in order; a query matches every caption that contains it.
class TNumberedSource : public TFindSource {
public:
    std::uint32_t count = 0;
    std::size_t Size() const override { return count; }
    void Find(std::string_view query, std::vector<std::uint32_t>& entries) const override {
        if (query.empty()) return;
        for (std::uint32_t i = 0; i < count; ++i)
            if (Caption(i).find(query) != std::string::npos) entries.push_back(i);
    }
    TFindRow Row(std::uint32_t entry) const override { return {Caption(entry), "Folder", "host.example", 2}; }
    std::string Identity(std::uint32_t entry) const override { return Caption(entry); }
    static std::string Caption(std::uint32_t i) { return "link " + std::to_string(i); }
};

void Pump() { unixside::Pump(200); }

struct FindWindowOnScreen : ::testing::Test {
    TNumberedSource source;
    TFindWindow window{nullptr};
    void SetUp() override {
        if (!unixside::HasDisplay()) GTEST_SKIP() << unixside::kNoDisplay;
        source.count = 1000;
        window.Source = &source;
        framework::AttachFindPeer(window);
    }
    void TearDown() override { window.Close(); }
    static HWND Shown() { return FindWindowA("QuorvelFindWindow", "Find Bookmark"); }
    static HWND List(HWND w) { return FindWindowExA(w, nullptr, WC_LISTVIEWA, nullptr); }
};

TEST_F(FindWindowOnScreen, OpensTopMostInTheForegroundScaledWithinTheWorkArea) {
    window.Open();
    Pump();
    HWND w = Shown();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetForegroundWindow(), w);
    EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    char caption[64] = {};
    GetWindowTextA(w, caption, sizeof caption);
    EXPECT_STREQ(caption, "Find Bookmark");

    // One monitor here: its work area is the system's.
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    const TFindBounds expected = framework::FindWindowPlace().bounds;
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right - r.left, expected.width);
    EXPECT_EQ(r.bottom - r.top, expected.height);
    EXPECT_LE(r.right - r.left, work.right - work.left);
    EXPECT_LE(r.bottom - r.top, work.bottom - work.top);
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    if (dpi == 96) {
        EXPECT_EQ(r.right - r.left, 600);
        EXPECT_EQ(r.bottom - r.top, 420);
    }
}

TEST_F(FindWindowOnScreen, TheListHoldsACountNotRows) {
    source.count = 100000;
    window.Open();
    Pump();
    HWND list = List(Shown());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & LVS_OWNERDATA);
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    window.SetQuery("link");
    Pump();
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
    window.KeyDown(VK_END, true);
    Pump();
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 99999);
    const DWORD after = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    EXPECT_LE(after, before + 10) << "100,000 rows cost no more than 10 rows";
    window.SetQuery("");
    Pump();
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(FindWindowOnScreen, ClosesWhenAnotherWindowTakesTheForegroundAndStaysClosed) {
    window.Open();
    Pump();
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(other);
    Pump();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(IsWindowVisible(Shown()));
    // A rebuild while closed neither shows it nor takes the foreground.
    window.SourceChanging();
    window.SourceChanged();
    Pump();
    EXPECT_FALSE(IsWindowVisible(Shown()));
    EXPECT_EQ(GetForegroundWindow(), other);
    DestroyWindow(other);
}
}  // namespace
