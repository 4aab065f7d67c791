// The main window at the screen's DPI: its tray icon loaded at the small-icon size and the site
// icons read for the menu picture size of that DPI.
#include <gtest/gtest.h>

#include <memory>

#include "TestEnv.h"
#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "controls/antTaskbarIcon.h"
#include "platform/portable/portable.h"
#include "platform/portable/tray_substitute.h"
#include "platform/resource_names.h"

namespace {
namespace pp = platform::portable;

TEST(DpiSizes, TrayIconAndSiteIconsAtTheSizeOfTheScreensDpi) {
    const struct Case { int dpi, trayIcon, siteIcons; } cases[] = {
        {96, 16, 16}, {120, 20, 20}, {144, 24, 24}, {192, 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        pp::Reset();
        pp::SetDpi(c.dpi);
        pp::AddIconResource(platform::resources::kMainIcon);
        testenv::UseFreshWindowsDir();
        auto form = std::make_unique<TForm1>(nullptr);
        EXPECT_EQ(pp::IconHandleSide(form->antTaskbarIcon1->Icon().Handle()), c.trayIcon);
        EXPECT_EQ(form->Bookmarks1->SiteIconSize, c.siteIcons);
        EXPECT_EQ(form->Bookmarks1->Options().SiteIconSize, c.siteIcons);
    }
    pp::Reset();
}

}  // namespace
