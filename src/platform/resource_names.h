// The names and sizes of the program's own resources, as its resource script stores them and
// as the headless backend stands in for them.
#pragma once
#include <array>

namespace platform::resources {
inline constexpr const char* kMainIcon = "MAINICON";
// Appended to the menu's picture list in this order, after the strip's pictures.
inline constexpr std::array<const char*, 5> kMenuIcons{"INFO", "EXIT", "CLOCK", "HELP", "RELOAD"};
// The menu pictures side by side, kStripCells of kStripCell x kStripCell pixels.
inline constexpr const char* kBookmarkStrip = "BOOKMARKIMAGES";
inline constexpr int kStripCell = 16, kStripCells = 7;
// The Chromium-family and Firefox link pictures, appended after the menu icons (12 and 13).
inline constexpr const char* kBrowserStrip = "BROWSERIMAGES";
inline constexpr int kBrowserStripCells = 2;
// The stars picture of the splash window, a JPEG.
inline constexpr const char* kStars = "STARS";
}  // namespace platform::resources
