// Fonts at each DPI, colours and GDI text measuring for the control peers.
#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <tuple>

#include "framework/win32/peers.h"
#include "platform/dpi.h"
#include "platform/win32/dpi_calls.h"
#include "platform/win32/scoped_handle.h"
#include "framework/window.h"

namespace framework::win32 {
namespace {
HDC MeasureDC() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// The models measure at 96 DPI. Text is measured at the system's DPI, where the forms mostly
// show, and taken back to 96 rounded up, so that the scaled place of an autosized label holds
// its text there: glyphs do not grow exactly with the DPI.
int ToBaseDpi(int pixels, int dpi) { return (pixels * platform::kBaseDpi + dpi - 1) / dpi; }

int MeasureWidth(const std::string& text, const TFont& font) {
    HDC dc = MeasureDC();
    const int dpi = platform::SystemDpi();
    platform::win32::ScopedSelection selected = platform::win32::Select(dc, FontHandle(font, dpi));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return ToBaseDpi(size.cx, dpi);
}

int MeasureHeight(const TFont& font) {
    HDC dc = MeasureDC();
    const int dpi = platform::SystemDpi();
    platform::win32::ScopedSelection selected = platform::win32::Select(dc, FontHandle(font, dpi));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return ToBaseDpi(tm.tmHeight, dpi);
}

// SystemParametersInfoForDpi exists from Windows 10 1607 on, for the wide structure only; before
// it the system's metrics are at the system's DPI, and the font is scaled from there.
LOGFONTA MessageLogFont(int dpi) {
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SystemParametersInfoForDpi")));
    LOGFONTA font{};
    if (forDpi) {
        struct {
            NONCLIENTMETRICSW metrics;
            int paddedBorderWidth;  // the Vista layout, which the build's headers for XP leave out
        } m{};
        m.metrics.cbSize = sizeof m;
        if (forDpi(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0, static_cast<UINT>(dpi))) {
            const LOGFONTW& w = m.metrics.lfMessageFont;
            std::memcpy(&font, &w, offsetof(LOGFONTW, lfFaceName));  // the same fields up to the name
            WideCharToMultiByte(CP_ACP, 0, w.lfFaceName, -1, font.lfFaceName, LF_FACESIZE, nullptr, nullptr);
            return font;
        }
    }
    NONCLIENTMETRICSA m{};
    m.cbSize = sizeof m;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) return font;
    font = m.lfMessageFont;
    font.lfHeight = MulDiv(font.lfHeight, dpi, platform::SystemDpi());
    return font;
}
}  // namespace

HFONT MessageFont(int dpi) {
    static std::map<int, HFONT> cache;
    auto it = cache.find(dpi);
    if (it != cache.end()) return it->second;
    LOGFONTA font = MessageLogFont(dpi);
    HFONT f = font.lfFaceName[0] ? CreateFontIndirectA(&font) : nullptr;
    if (!f) f = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    cache.emplace(dpi, f);
    return f;
}

HFONT FontHandle(const TFont& font, int dpi) {
    static std::map<std::tuple<std::string, int, unsigned, int>, HFONT> cache;
    auto key = std::make_tuple(font.Name, font.Size, font.Style, dpi);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    int height = -MulDiv(font.Size, dpi, 72);
    HFONT f = CreateFontA(height, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                          (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          platform::win32::ScalableFace(font.Name, dpi));
    cache.emplace(key, f);
    return f;
}

COLORREF ColorRef(TColor color) {
    if (color == clBtnFace) return GetSysColor(COLOR_BTNFACE);
    return color & 0xFFFFFFu;
}
}  // namespace framework::win32

namespace framework {
void InitGui() {
    static bool done = false;
    if (done) return;
    done = true;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    TextMetrics.Width = win32::MeasureWidth;
    TextMetrics.Height = win32::MeasureHeight;
}
}  // namespace framework
