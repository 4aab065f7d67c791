// Popup menus realised from the item tree under Wine in Xvfb: what the open menu holds and
// shows, levels built only when they open, keyboard choice and the click after the close.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ImageList.h"
#include "framework/Menus.h"
#include "unix_side.h"

namespace {
constexpr UINT kGetMenuOfWindow = 0x01E1;  // MN_GETHMENU

// Steps run while the menu's own modal loop is active, one per timer callback that loop
// dispatches; between steps the loop takes the input a step produced.
std::vector<std::function<void()>> gSteps;
size_t gNextStep = 0;
void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (gNextStep >= gSteps.size()) return;
    auto step = gSteps[gNextStep++];
    if (gNextStep < gSteps.size()) SetTimer(nullptr, 0, 150, OnTimer);
    step();
}

BOOL CALLBACK CollectMenuWindow(HWND h, LPARAM out) {
    char cls[32];
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == "#32768" && IsWindowVisible(h)) reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
    return TRUE;
}

// Every visible menu window.
std::vector<HWND> OpenMenuWindows() {
    std::vector<HWND> all;
    EnumWindows(CollectMenuWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

// The top level of the open menu: the one whose menu has no parent among the others.
HWND OpenMenuWindow() {
    std::vector<HWND> all = OpenMenuWindows();
    return all.empty() ? nullptr : all.back();
}

void Key(WORD vk) {
    keybd_event(static_cast<BYTE>(vk), 0, 0, 0);
    keybd_event(static_cast<BYTE>(vk), 0, KEYEVENTF_KEYUP, 0);
}

std::string ItemText(HMENU menu, int pos) {
    char buf[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(pos), buf, sizeof buf, MF_BYPOSITION);
    return buf;
}

// A 16 x 16 picture: a red square with a see-through border of 4 pixels.
platform::Pixels RedSquareStrip(int cells) {
    platform::Pixels p;
    p.width = 16 * cells;
    p.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < p.width; ++x) {
            int cx = x % 16;
            bool inside = cx >= 4 && cx < 12 && y >= 4 && y < 12;
            p.data.push_back(inside ? RGBColor(255, 0, 0) : RGBColor(255, 0, 255));
        }
    return p;
}

TMenuItem* Add(TMenuItem* parent, const std::string& caption, int image = -1) {
    auto* item = new TMenuItem(nullptr);
    item->Caption = caption;
    item->ImageIndex = image;
    parent->Add(item);
    return item;
}

class MenuPopup : public ::testing::Test {
protected:
    void SetUp() override {
        images.AddMasked(RedSquareStrip(1), RGBColor(255, 0, 255));
        menu.Images = &images;
    }
    void TearDown() override { gSteps.clear(); }
    // Pops the menu up at (x, y) and runs the steps once it is on screen; the last step must
    // close it.
    void PopupAndRun(std::vector<std::function<void()>> steps, int x = 200, int y = 150) {
        gSteps = std::move(steps);
        gNextStep = 0;
        SetTimer(nullptr, 0, 300, OnTimer);
        menu.Popup(x, y);
    }
    TImageList images{nullptr};
    TPopupMenu menu{nullptr};
};

TEST_F(MenuPopup, ShowsCaptionsSeparatorsAndPicturesWithTransparency) {
    TMenuItem* top = menu.Items();
    Add(top, "A&T&&T", 0);
    Add(top, "-");
    TMenuItem* folder = Add(top, "&Folder", 0);
    Add(folder, "&Inside");
    Add(top, "&Empty folder");
    bool checked = false;
    PopupAndRun({[&] {
        Key(VK_ESCAPE);  // closes the menu once this step has returned
        HWND w = OpenMenuWindow();
        ASSERT_NE(w, nullptr);
        HMENU h = reinterpret_cast<HMENU>(SendMessageA(w, kGetMenuOfWindow, 0, 0));
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(GetMenuItemCount(h), 4);
        EXPECT_EQ(ItemText(h, 0), "A&T&&T");
        EXPECT_TRUE(GetMenuState(h, 1, MF_BYPOSITION) & MF_SEPARATOR);
        EXPECT_NE(GetSubMenu(h, 2), nullptr);
        EXPECT_EQ(GetSubMenu(h, 3), nullptr) << "an item without children is a plain entry";
        EXPECT_EQ(GetMenuItemCount(GetSubMenu(h, 2)), 0) << "the level is built only when it opens";

        // The first entry's picture: red in the middle, the menu's own background at its border.
        RECT item;
        ASSERT_TRUE(GetMenuItemRect(nullptr, h, 0, &item));
        HDC screen = GetDC(nullptr);
        int midY = (item.top + item.bottom) / 2;
        COLORREF background = GetPixel(screen, item.right - 3, midY);
        // Along the middle row: background, then the see-through border, red, border again.
        int firstRed = -1, lastRed = -1;
        bool borderIsBackground = true;
        for (int x = item.left; x < item.left + 40; ++x)
            if (GetPixel(screen, x, midY) == RGB(255, 0, 0)) {
                if (firstRed < 0) firstRed = x;
                lastRed = x;
            }
        bool foundRed = firstRed >= 0 && lastRed - firstRed + 1 == 8;
        for (int x : {firstRed - 1, firstRed - 4, lastRed + 1, lastRed + 4})
            if (foundRed && GetPixel(screen, x, midY) != background) borderIsBackground = false;
        ReleaseDC(nullptr, screen);
        EXPECT_TRUE(foundRed) << "picture drawn at 16 x 16, its 8 red pixels in the middle row";
        EXPECT_TRUE(borderIsBackground) << "see-through pixels must show the menu's background";
        EXPECT_NE(background, RGB(255, 0, 0));
        checked = true;
    }});
    EXPECT_TRUE(checked);
}

TEST_F(MenuPopup, AcceleratorsReachANestedEntryWhoseClickRunsAfterTheMenuCloses) {
    TMenuItem* top = menu.Items();
    Add(top, "&About");
    TMenuItem* books = Add(top, "Existing &Bookmarks", 0);
    TMenuItem* source = Add(books, "&Source", 0);
    for (int i = 0; i < 30; ++i) Add(source, "Link " + std::to_string(i));
    TMenuItem* target = Add(source, "&Wanted link", 0);
    bool clicked = false, menuGoneAtClick = false;
    target->OnClick = [&](TObject* sender) {
        clicked = sender == target;
        menuGoneAtClick = OpenMenuWindow() == nullptr;
    };
    size_t levels = 0;
    PopupAndRun({[] { Key('B'); }, [] { Key('S'); }, [&] {
        levels = OpenMenuWindows().size();
        Key('W');
    }});
    EXPECT_EQ(levels, 3u) << "three levels open";
    EXPECT_FALSE(clicked) << "the command is posted, not run inside the popup call";
    unixside::Pump(200);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(menuGoneAtClick);
}

TEST_F(MenuPopup, TensOfThousandsOfBookmarksOpenWithLevelsBuiltOnlyWhenShown) {
    TMenuItem* books = Add(menu.Items(), "Existing &Bookmarks");
    for (int f = 0; f < 40; ++f) {
        TMenuItem* folder = Add(books, "Folder " + std::to_string(f), 0);
        for (int i = 0; i < 500; ++i) Add(folder, "Bookmark " + std::to_string(i), 0)->Hint = "http://example.org/";
    }
    DWORD before = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    DWORD during = 0;
    int levelsOpen = 0, unbuilt = 0;
    bool foldersShown = false;
    PopupAndRun({[] { Key('B'); },  // opens "Existing &Bookmarks": 40 folders, none built
                 [&] {
                     levelsOpen = static_cast<int>(OpenMenuWindows().size());
                     for (HWND w : OpenMenuWindows()) {
                         HMENU h = reinterpret_cast<HMENU>(SendMessageA(w, kGetMenuOfWindow, 0, 0));
                         if (GetMenuItemCount(h) != 40) continue;
                         foldersShown = true;
                         for (int f = 0; f < 40; ++f) unbuilt += GetMenuItemCount(GetSubMenu(h, f)) == 0;
                     }
                     during = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
                     Key(VK_ESCAPE);
                     Key(VK_ESCAPE);
                 }});
    EXPECT_EQ(levelsOpen, 2);
    EXPECT_TRUE(foldersShown);
    EXPECT_EQ(unbuilt, 40) << "no folder level is built before it opens";
    // Wine may not count USER objects (0); where it does, the menu must cost little.
    EXPECT_LT(during - before, 200u);
}
}  // namespace
