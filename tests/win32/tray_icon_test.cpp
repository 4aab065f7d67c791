// The tray icon component under Wine in Xvfb: the icon really appears in the notification area
// (seen from the X side), real X clicks on it reach the events, and a right click pops up a
// real menu at the cursor.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/antTaskbarIcon.h"
#include "framework/Menus.h"
#include "unix_side.h"

namespace {
using unixside::Pump;
using XSide = unixside::UnixSide;

// "x,y,w,h,viewable" of the X window named "Wine System Tray", or "" when there is none.
std::string TrayWindowGeometry(XSide& x) {
    std::string out = x.Run(
        "for w in $(xdotool search --name '^Wine System Tray$'); do "
        "xwininfo -id $w | awk '/Absolute upper-left X/{a=$4} /Absolute upper-left Y/{b=$4} "
        "/Width:/{c=$2} /Height:/{d=$2} /Map State/{e=$3} END{print a\\\",\\\"b\\\",\\\"c\\\",\\\"d\\\",\\\"e}'; done");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

constexpr COLORREF kIconColour = RGB(255, 0, 255);

// A 32 x 32 icon of one colour, easy to find on the screen.
HICON SolidIcon(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP bits = CreateCompatibleBitmap(screen, 32, 32);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bits);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, brush);
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    std::vector<BYTE> zeros(32 * 32 / 8, 0);  // an AND mask of zeros: every pixel opaque
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, zeros.data());
    ICONINFO info{TRUE, 0, 0, mask, bits};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(bits);
    return icon;
}

class TrayIconUnderWine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(unixside::HasDisplay()) << unixside::kNoDisplay;
        icon = std::make_unique<TantTaskbarIcon>(nullptr);
        icon->SetName("antTaskbarIcon1");
        TIcon picture;
        picture.SetHandle(reinterpret_cast<platform::IconRef>(SolidIcon(kIconColour)));
        icon->SetIcon(picture);
        icon->SetHint("Netscape, Explorer and, Opera Bookmarks");
        auto mouse = [this](const char* what) {
            return [this, what](TObject* sender, TMouseButton b, TShiftState s, int px, int py) {
                EXPECT_EQ(sender, icon.get());
                trace.push_back(std::string(what) + (b == mbLeft ? "(left," : "(right,") +
                                std::to_string(s) + ")");
                last = POINT{px, py};
            };
        };
        icon->OnMouseDown = mouse("MouseDown");
        icon->OnMouseUp = mouse("MouseUp");
        icon->OnClick = [this](TObject*) { trace.push_back("Click"); };
        icon->OnDblClick = [this](TObject*) { trace.push_back("DblClick"); };
        icon->OnPopupMenu = [this](TObject*) { trace.push_back("PopupMenu"); };
        icon->SetVisible(true);
        Pump(700);
    }

    // The icon's own window inside the Wine System Tray, in screen coordinates.
    bool IconRect(RECT& r) const {
        HWND tray = FindWindowA("__winex11_standalone_tray", nullptr);
        HWND child = tray ? FindWindowExA(tray, nullptr, "__winex11_tray_icon", nullptr) : nullptr;
        return child && IsWindowVisible(child) && GetWindowRect(child, &r);
    }
    POINT IconCentre() const {
        RECT r{};
        EXPECT_TRUE(IconRect(r)) << "no icon in the Wine System Tray";
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void MoveTo(POINT p) {
        x.Run("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y));
        Pump(300);
    }

    XSide x;
    std::unique_ptr<TantTaskbarIcon> icon;
    std::vector<std::string> trace;
    POINT last{-1, -1};
};

using Strings = std::vector<std::string>;

TEST_F(TrayIconUnderWine, AppearsInTheWineSystemTrayAndLeavesIt) {
    // The shell holds the icon: a modify request for it is accepted.
    EXPECT_TRUE(platform::NotifyIcon(platform::NimModify, icon->IconData()));
    const std::string geometry = TrayWindowGeometry(x);
    ASSERT_NE(geometry, "") << "no Wine System Tray window on this X display"
                            << (FindWindowA("__winex11_standalone_tray", nullptr)
                                    ? " (the prefix's desktop process shows it on another display: "
                                      "another run shares this Wine prefix)"
                                    : "");
    int gx = 0, gy = 0, gw = 0, gh = 0;
    char state[32] = {};
    ASSERT_EQ(std::sscanf(geometry.c_str(), "%d,%d,%d,%d,%31s", &gx, &gy, &gw, &gh, state), 5) << geometry;
    EXPECT_STREQ(state, "IsViewable");
    const POINT centre = IconCentre();
    EXPECT_GE(centre.x, gx);
    EXPECT_LT(centre.x, gx + gw);
    EXPECT_GE(centre.y, gy);
    EXPECT_LT(centre.y, gy + gh);
    // The picture is on the X screen where the icon sits.
    EXPECT_EQ(x.Pixel(centre), kIconColour);

    icon->SetVisible(false);
    Pump(700);
    EXPECT_FALSE(platform::NotifyIcon(platform::NimModify, icon->IconData()));
    RECT r;
    EXPECT_FALSE(IconRect(r));
    EXPECT_NE(x.Pixel(centre), kIconColour);
}

TEST_F(TrayIconUnderWine, RealClicksReachTheEvents) {
    const POINT centre = IconCentre();
    MoveTo(centre);
    x.Run("xdotool click 1");
    Pump(700);  // past the double-click time, so the next press starts afresh
    EXPECT_EQ(trace, (Strings{"MouseDown(left,8)", "MouseUp(left,8)", "Click"}));
    EXPECT_EQ(last.x, centre.x);
    EXPECT_EQ(last.y, centre.y);

    trace.clear();
    x.Run("xdotool click --repeat 2 --delay 60 1");
    Pump(700);
    EXPECT_EQ(trace, (Strings{"MouseDown(left,8)", "MouseUp(left,8)", "Click", "DblClick",
                              "MouseUp(left,8)"}));

    trace.clear();
    icon->SetEnabled(false);
    x.Run("xdotool click 1 click 2 mousemove_relative 1 1");
    Pump(700);
    EXPECT_TRUE(trace.empty());
    RECT r;
    EXPECT_TRUE(IconRect(r)) << "a disabled icon stays in the notification area";
}

// The menu window on screen while a popup menu is open, and how the popup ended.
struct MenuProbe {
    static MenuProbe* current;
    XSide* x = nullptr;
    RECT rect{};
    COLORREF inside = CLR_INVALID;
    bool seen = false;
    int ticks = 0;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        MenuProbe& p = *current;
        ++p.ticks;
        HWND menu = FindWindowA("#32768", nullptr);
        if (!p.seen && menu && IsWindowVisible(menu)) {
            p.seen = true;
            GetWindowRect(menu, &p.rect);
            return;  // let the menu paint first
        }
        if (p.seen && p.inside == CLR_INVALID) {
            p.inside = p.x->Pixel(POINT{p.rect.left + 6, (p.rect.top * 3 + p.rect.bottom) / 4});
            // Choose the first item with a real click on it.
            p.x->Start("xdotool mousemove " + std::to_string(p.rect.left + 20) + " " +
                       std::to_string(p.rect.top + 8) + " sleep 0.2 click 1");
            return;
        }
        if (p.ticks > 60) EndMenu();  // never hang the test on a menu that stays open
    }
};
MenuProbe* MenuProbe::current = nullptr;

TEST_F(TrayIconUnderWine, RightClickPopsUpARealMenuAtTheCursor) {
    TPopupMenu menu(nullptr);
    for (const char* caption : {"&First", "&Second", "-", "&Third"}) {
        auto* item = new TMenuItem(nullptr);
        item->Caption = caption;
        item->OnClick = [this, caption](TObject*) { trace.push_back(std::string("item ") + caption); };
        menu.Items()->Add(item);
    }
    menu.OnPopup = [this](TObject*) { trace.push_back("menu OnPopup"); };
    icon->PopupMenu = &menu;

    MenuProbe probe;
    probe.x = &x;
    MenuProbe::current = &probe;
    UINT_PTR timer = SetTimer(nullptr, 0, 150, MenuProbe::Tick);

    const POINT centre = IconCentre();
    MoveTo(centre);
    x.Run("xdotool click 3");
    Pump(1500);
    KillTimer(nullptr, timer);
    icon->PopupMenu = nullptr;

    // The chosen entry's command comes after the release has been handled, from the loop.
    EXPECT_EQ(trace, (Strings{"MouseDown(right,16)", "PopupMenu", "menu OnPopup", "MouseUp(right,16)",
                              "item &First"}));
    ASSERT_TRUE(probe.seen) << "no menu window appeared";
    // Opened at the cursor: its corner is where the pointer was (moved inwards only at a
    // screen edge, which the top-left tray is not near on the right and bottom).
    EXPECT_LE(std::abs(probe.rect.left - centre.x), 2);
    EXPECT_LE(std::abs(probe.rect.top - centre.y), 2);
    EXPECT_GT(probe.rect.bottom - probe.rect.top, 3 * 10);
    // The menu was painted on the X screen in the menu colour.
    EXPECT_EQ(probe.inside, GetSysColor(COLOR_MENU));
}
}  // namespace
