// Painting of the graphic controls (panel, image, label) into their form's device context, at
// the form's DPI.
#include "framework/ComCtrls.h"
#include "framework/DpiLayout.h"
#include "framework/ExtCtrls.h"
#include "framework/win32/peers.h"
#include "platform/dpi.h"
#include "platform/win32/scoped_handle.h"

namespace framework::win32 {
namespace {
using namespace platform::win32;

void Line(HDC dc, COLORREF c, int x0, int y0, int x1, int y1) {
    ScopedPen pen(CreatePen(PS_SOLID, 1, c));
    ScopedSelection selected = Select(dc, pen.Get());
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void Fill(HDC dc, const RECT& r, COLORREF c) {
    ScopedBrush brush(CreateSolidBrush(c));
    FillRect(dc, &r, brush.Get());
}

// One frame of 'width' pixels just inside r: raised is light on the top and left, dark on the
// others.
void Bevel(HDC dc, RECT r, TBevelCut cut, int width) {
    if (cut == TBevelCut::bvNone) return;
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF topLeft = cut == TBevelCut::bvRaised ? light : dark;
    COLORREF bottomRight = cut == TBevelCut::bvRaised ? dark : light;
    for (int i = 0; i < width; ++i, InflateRect(&r, -1, -1)) {
        Line(dc, topLeft, r.left, r.bottom - 1, r.left, r.top);
        Line(dc, topLeft, r.left, r.top, r.right - 1, r.top);
        Line(dc, bottomRight, r.right - 1, r.top, r.right - 1, r.bottom - 1);
        Line(dc, bottomRight, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
    }
}

void PaintPanel(HDC dc, const TPanel& panel, RECT r, int dpi) {
    const int width = BevelWidthAt(dpi);
    Fill(dc, r, ColorRef(panel.Color));
    Bevel(dc, r, panel.BevelOuter, width);
    if (panel.BevelOuter != TBevelCut::bvNone) InflateRect(&r, -width, -width);
    Bevel(dc, r, panel.BevelInner, width);
}

// The picture is made for 96 DPI: it is drawn at its size scaled like the layout, through the
// system's halftone filter, which averages where it shrinks and smooths where it grows.
void PaintImage(HDC dc, const TImage& image, int dpi) {
    const TBitmap& bmp = image.Picture().Bitmap();
    if (bmp.Empty()) return;
    // Its place in the form at 96 DPI, scaled as ClientRectAt scales the controls.
    int x, y;
    FormOrigin(image, x, y);
    if (image.Center) {
        x += (image.Width() - bmp.Width()) / 2;
        y += (image.Height() - bmp.Height()) / 2;
    }
    using platform::ScaleForDpi;
    const int left = ScaleForDpi(x, dpi), top = ScaleForDpi(y, dpi);
    const int width = ScaleForDpi(x + bmp.Width(), dpi) - left, height = ScaleForDpi(y + bmp.Height(), dpi) - top;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bmp.Width();
    bi.bmiHeader.biHeight = -bmp.Height();  // rows run top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    // The caller has clipped the device context to the image's area.
    if (width == bmp.Width() && height == bmp.Height()) {
        SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(bmp.Width()), static_cast<DWORD>(bmp.Height()), 0, 0, 0,
                          static_cast<UINT>(bmp.Height()), bmp.Bits(), &bi, DIB_RGB_COLORS);
        return;
    }
    const int mode = SetStretchBltMode(dc, HALFTONE);
    POINT brush;
    SetBrushOrgEx(dc, 0, 0, &brush);  // as HALFTONE requires
    StretchDIBits(dc, left, top, width, height, 0, 0, bmp.Width(), bmp.Height(), bmp.Bits(), &bi, DIB_RGB_COLORS,
                  SRCCOPY);
    SetBrushOrgEx(dc, brush.x, brush.y, nullptr);
    SetStretchBltMode(dc, mode);
}

void PaintLabel(HDC dc, const TLabel& label, RECT r, int dpi) {
    if (!label.Transparent) Fill(dc, r, ColorRef(label.Color));
    ScopedSelection font = Select(dc, FontHandle(label.Font(), dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label.Enabled() ? ColorRef(label.Font().Color) : GetSysColor(COLOR_GRAYTEXT));
    UINT flags = DT_EXPANDTABS;
    if (label.WordWrap) flags |= DT_WORDBREAK;
    if (!label.ShowAccelChar) flags |= DT_NOPREFIX;
    if (label.Alignment == TLabel::TAlignment::taCenter) flags |= DT_CENTER;
    DrawTextA(dc, label.Caption().c_str(), static_cast<int>(label.Caption().size()), &r, flags);
}

void PaintControl(HDC dc, const TControl& control, const RECT& r, int dpi) {
    if (auto* panel = dynamic_cast<const TPanel*>(&control)) PaintPanel(dc, *panel, r, dpi);
    else if (auto* image = dynamic_cast<const TImage*>(&control)) PaintImage(dc, *image, dpi);
    else if (auto* label = dynamic_cast<const TLabel*>(&control)) PaintLabel(dc, *label, r, dpi);
}
}  // namespace

void PaintChildren(HDC dc, const TControl& parent, int dpi) {
    for (const TControl* child : parent.Controls()) {
        if (!child->Visible() || IsWindowed(*child)) continue;
        const RECT r = ClientRect(*child, dpi);
        int saved = SaveDC(dc);
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        PaintControl(dc, *child, r, dpi);
        PaintChildren(dc, *child, dpi);
        RestoreDC(dc, saved);
    }
}

RECT ClientRect(const TControl& control, int dpi) {
    const TPixelRect r = ClientRectAt(control, dpi);
    return {r.left, r.top, r.right, r.bottom};
}

TControl& RootOf(TControl& control) {
    TControl* c = &control;
    while (c->Parent()) c = c->Parent();
    return *c;
}
}  // namespace framework::win32
