// The names and sizes of the program's own resources, as its resource script stores them and
// as the headless backend stands in for them. The resource script includes this file too; it
// sees only the macros, since the resource compiler defines RC_INVOKED.
#pragma once

// Each name a string, as the script may write any resource name (HELP is a word of its language).
#define QUORVEL_RES_MAIN_ICON "MAINICON"
#define QUORVEL_RES_INFO_ICON "INFO"
#define QUORVEL_RES_EXIT_ICON "EXIT"
#define QUORVEL_RES_CLOCK_ICON "CLOCK"
#define QUORVEL_RES_HELP_ICON "HELP"
#define QUORVEL_RES_RELOAD_ICON "RELOAD"
#define QUORVEL_RES_BOOKMARK_STRIP "BOOKMARKIMAGES"
#define QUORVEL_RES_BROWSER_STRIP "BROWSERIMAGES"
#define QUORVEL_RES_FIND_STRIP "FINDIMAGES"
#define QUORVEL_RES_BOOKMARK_STRIP_32 "BOOKMARKIMAGES32"
#define QUORVEL_RES_BROWSER_STRIP_32 "BROWSERIMAGES32"
#define QUORVEL_RES_FIND_STRIP_32 "FINDIMAGES32"
#define QUORVEL_RES_STARS "STARS"

#ifndef RC_INVOKED
#include <array>

namespace platform::resources {
inline constexpr const char* kMainIcon = QUORVEL_RES_MAIN_ICON;
// Appended to the menu's picture list in this order, after the strip's pictures.
inline constexpr std::array<const char*, 5> kMenuIcons{QUORVEL_RES_INFO_ICON, QUORVEL_RES_EXIT_ICON,
                                                       QUORVEL_RES_CLOCK_ICON, QUORVEL_RES_HELP_ICON,
                                                       QUORVEL_RES_RELOAD_ICON};
// The menu pictures side by side, kStripCells of kStripCell x kStripCell pixels.
inline constexpr const char* kBookmarkStrip = QUORVEL_RES_BOOKMARK_STRIP;
inline constexpr int kStripCell = 16, kStripCells = 7;
// The Chromium-family and Firefox link pictures, appended after the menu icons (12 and 13).
inline constexpr const char* kBrowserStrip = QUORVEL_RES_BROWSER_STRIP;
inline constexpr int kBrowserStripCells = 2;
// The "Find Bookmark..." entry's picture, appended after them (14), and a visited page's row in
// the Find window (15).
inline constexpr const char* kFindStrip = QUORVEL_RES_FIND_STRIP;
inline constexpr int kFindStripCells = 2;
// The same three strips drawn at 32 pixels, for menus whose pictures are larger than 16; same cells.
inline constexpr const char* kBookmarkStrip32 = QUORVEL_RES_BOOKMARK_STRIP_32;
inline constexpr const char* kBrowserStrip32 = QUORVEL_RES_BROWSER_STRIP_32;
inline constexpr const char* kFindStrip32 = QUORVEL_RES_FIND_STRIP_32;
inline constexpr int kStripCell32 = 32;
// The stars picture of the splash window, a JPEG.
inline constexpr const char* kStars = QUORVEL_RES_STARS;
}  // namespace platform::resources
#endif
