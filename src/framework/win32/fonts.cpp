// Fonts, colours and GDI text measuring for the control peers.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <tuple>

#include "framework/win32/peers.h"
#include "platform/win32/scoped_handle.h"
#include "framework/window.h"

namespace framework::win32 {
namespace {
HDC MeasureDC() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

int MeasureWidth(const std::string& text, const TFont& font) {
    HDC dc = MeasureDC();
    platform::win32::ScopedSelection selected = platform::win32::Select(dc, FontHandle(font));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int MeasureHeight(const TFont& font) {
    HDC dc = MeasureDC();
    platform::win32::ScopedSelection selected = platform::win32::Select(dc, FontHandle(font));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm.tmHeight;
}
}  // namespace

HFONT FontHandle(const TFont& font) {
    static std::map<std::tuple<std::string, int, unsigned>, HFONT> cache;
    auto key = std::make_tuple(font.Name, font.Size, font.Style);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    HDC screen = GetDC(nullptr);
    int height = -MulDiv(font.Size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    HFONT f = CreateFontA(height, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                          (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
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
