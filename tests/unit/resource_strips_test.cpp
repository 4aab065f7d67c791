// The menu picture strips: each loads under its name at its cell size, on both backends.
#include <gtest/gtest.h>

#include "platform/resource_names.h"
#include "platform/resources.h"

namespace {
namespace res = platform::resources;

TEST(ResourceStrips, EachLoadsAsItsCellsSideBySide) {
    struct Case { const char* name; int cell, cells; };
    const Case cases[] = {
        {res::kBookmarkStrip, res::kStripCell, res::kStripCells},
        {res::kBrowserStrip, res::kStripCell, res::kBrowserStripCells},
        {res::kFindStrip, res::kStripCell, res::kFindStripCells},
        {res::kBookmarkStrip32, res::kStripCell32, res::kStripCells},
        {res::kBrowserStrip32, res::kStripCell32, res::kBrowserStripCells},
        {res::kFindStrip32, res::kStripCell32, res::kFindStripCells},
    };
    for (const Case& c : cases) {
        platform::Pixels strip;
        ASSERT_TRUE(platform::LoadBitmapPixels(c.name, strip)) << c.name;
        EXPECT_EQ(strip.width, c.cell * c.cells) << c.name;
        EXPECT_EQ(strip.height, c.cell) << c.name;
#ifdef _WIN32
        // The stored strips hold a picture in every cell; the headless stand-in is blank.
        for (int cell = 0; cell < c.cells; ++cell) {
            int drawn = 0;
            for (int y = 0; y < strip.height; ++y)
                for (int x = cell * c.cell; x < (cell + 1) * c.cell; ++x)
                    drawn += (strip.data[static_cast<size_t>(y * strip.width + x)] & 0xFFFFFFu) != 0xFF00FFu;
            EXPECT_GT(drawn, c.cell) << c.name << " cell " << cell << " is blank";
        }
#endif
    }
    platform::Pixels none;
    EXPECT_FALSE(platform::LoadBitmapPixels("NOSUCHSTRIP", none));
}
}  // namespace
