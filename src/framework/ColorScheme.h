// The colours the find window paints with, chosen from the user's light, dark and high-contrast
// settings.
#pragma once
#include <cstdint>
#include <optional>

#include "framework/Controls.h"

enum class TColorMode { Light, Dark, HighContrast };

// High contrast wins; otherwise dark only for an AppsUseLightTheme DWORD of exactly 0, so a
// missing value, one of another type (nullopt) or any other number is light, as on Windows
// before the setting existed.
TColorMode ChooseColorMode(std::optional<std::uint32_t> appsUseLightTheme, bool highContrast);
// The same from this machine: HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize
// and the high-contrast setting, read each time.
TColorMode ReadColorMode();

// The system's own colours (GetSysColor) that the light and high-contrast schemes use.
struct TSystemColors {
    TColor face;           // COLOR_BTNFACE
    TColor window;         // COLOR_WINDOW
    TColor windowText;     // COLOR_WINDOWTEXT
    TColor grayText;       // COLOR_GRAYTEXT
    TColor highlight;      // COLOR_HIGHLIGHT
    TColor highlightText;  // COLOR_HIGHLIGHTTEXT
};

struct TFindColors {
    TColor background;            // the window around the edit box and the list
    TColor edit, editText;        // the query box
    TColor rows, text;            // the list, and each row's caption
    TColor hint;                  // the empty query's line, and each row's folder path and host
    TColor selection, selectionText;
    bool edges;                   // sunken edges around the edit box and the list
    bool darkTitleBar;
};

// Light and high contrast: the system's colours everywhere, as a window of the system's own
// classes has them. Dark: the surfaces and text of the system's own dark windows, with the
// default accent blue for the selection, flat (a sunken edge is drawn in light system colours).
TFindColors FindColors(TColorMode mode, const TSystemColors& system);
