// The program's icon resources under Wine: the sides each holds, and an icon handle at the side
// asked for, as the tray icon takes it at the small-icon size of the screen's DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/dpi.h"
#include "platform/icon_handles.h"
#include "platform/resource_names.h"
#include "platform/resources.h"

namespace {

int IconSide(platform::IconRef icon) {
    ICONINFO info{};
    if (!GetIconInfo(reinterpret_cast<HICON>(icon), &info)) return 0;
    BITMAP bm{};
    GetObjectA(info.hbmColor, sizeof bm, &bm);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bm.bmWidth == bm.bmHeight ? bm.bmWidth : -1;
}

TEST(IconSizes, EveryIconHoldsSixteenAndThirtyTwoPixels) {
    std::vector<const char*> names(platform::resources::kMenuIcons.begin(), platform::resources::kMenuIcons.end());
    names.push_back(platform::resources::kMainIcon);
    for (const char* name : names) EXPECT_EQ(platform::IconResourceSides(name), (std::vector<int>{16, 32})) << name;
    EXPECT_TRUE(platform::IconResourceSides("NOSUCHICON").empty());
}

TEST(IconSizes, TheTrayIconLoadsAtTheSmallIconSideOfEachDpi) {
    const struct Case { int dpi, side; } cases[] = {{96, 16}, {120, 20}, {144, 24}, {192, 32}};
    for (const Case& c : cases) {
        const int side = platform::SmallIconSize(c.dpi);
        EXPECT_EQ(side, c.side) << c.dpi;
        const platform::IconRef icon = platform::LoadIconResource(platform::resources::kMainIcon, side);
        ASSERT_NE(icon, 0u) << c.dpi;
        EXPECT_EQ(IconSide(icon), c.side) << c.dpi;
        platform::DestroyIconHandle(icon);
    }
}

}  // namespace
