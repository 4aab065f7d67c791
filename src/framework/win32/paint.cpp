// Painting of the graphic controls (panel, image, label) into their form's device context.
#include "framework/ComCtrls.h"
#include "framework/ExtCtrls.h"
#include "framework/win32/peers.h"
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

// One 1-pixel frame just inside r: raised is light on the top and left, dark on the others.
void Bevel(HDC dc, RECT r, TBevelCut cut) {
    if (cut == TBevelCut::bvNone) return;
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF topLeft = cut == TBevelCut::bvRaised ? light : dark;
    COLORREF bottomRight = cut == TBevelCut::bvRaised ? dark : light;
    Line(dc, topLeft, r.left, r.bottom - 1, r.left, r.top);
    Line(dc, topLeft, r.left, r.top, r.right - 1, r.top);
    Line(dc, bottomRight, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    Line(dc, bottomRight, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
}

void Fill(HDC dc, const RECT& r, COLORREF c) {
    ScopedBrush brush(CreateSolidBrush(c));
    FillRect(dc, &r, brush.Get());
}

void PaintPanel(HDC dc, const TPanel& panel, RECT r) {
    Fill(dc, r, ColorRef(panel.Color));
    Bevel(dc, r, panel.BevelOuter);
    if (panel.BevelOuter != TBevelCut::bvNone) InflateRect(&r, -1, -1);
    Bevel(dc, r, panel.BevelInner);
}

void PaintImage(HDC dc, const TImage& image, RECT r) {
    const TBitmap& bmp = image.Picture().Bitmap();
    if (bmp.Empty()) return;
    int x = r.left, y = r.top;
    if (image.Center) {
        x += (image.Width() - bmp.Width()) / 2;
        y += (image.Height() - bmp.Height()) / 2;
    }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bmp.Width();
    bi.bmiHeader.biHeight = -bmp.Height();  // rows run top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    // The caller has clipped the device context to the image's area.
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(bmp.Width()), static_cast<DWORD>(bmp.Height()),
                      0, 0, 0, static_cast<UINT>(bmp.Height()), bmp.Bits(), &bi, DIB_RGB_COLORS);
}

void PaintLabel(HDC dc, const TLabel& label, RECT r) {
    if (!label.Transparent) Fill(dc, r, ColorRef(label.Color));
    ScopedSelection font = Select(dc, FontHandle(label.Font()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label.Enabled() ? ColorRef(label.Font().Color) : GetSysColor(COLOR_GRAYTEXT));
    UINT flags = DT_EXPANDTABS;
    if (label.WordWrap) flags |= DT_WORDBREAK;
    if (!label.ShowAccelChar) flags |= DT_NOPREFIX;
    if (label.Alignment == TLabel::TAlignment::taCenter) flags |= DT_CENTER;
    DrawTextA(dc, label.Caption().c_str(), static_cast<int>(label.Caption().size()), &r, flags);
}

void PaintControl(HDC dc, const TControl& control, const RECT& r) {
    if (auto* panel = dynamic_cast<const TPanel*>(&control)) PaintPanel(dc, *panel, r);
    else if (auto* image = dynamic_cast<const TImage*>(&control)) PaintImage(dc, *image, r);
    else if (auto* label = dynamic_cast<const TLabel*>(&control)) PaintLabel(dc, *label, r);
}
}  // namespace

bool IsWindowed(const TControl& control) {
    return dynamic_cast<const TProgressBar*>(&control) != nullptr ||
           dynamic_cast<const TEdit*>(&control) != nullptr;
}

void PaintChildren(HDC dc, const TControl& parent, POINT origin) {
    for (const TControl* child : parent.Controls()) {
        if (!child->Visible() || IsWindowed(*child)) continue;
        RECT r{origin.x + child->Left(), origin.y + child->Top(),
               origin.x + child->Left() + child->Width(), origin.y + child->Top() + child->Height()};
        int saved = SaveDC(dc);
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        PaintControl(dc, *child, r);
        PaintChildren(dc, *child, POINT{r.left, r.top});
        RestoreDC(dc, saved);
    }
}

POINT ClientOrigin(const TControl& control) {
    POINT p{0, 0};
    for (const TControl* c = &control; c->Parent(); c = c->Parent()) {
        p.x += c->Left();
        p.y += c->Top();
    }
    return p;
}

TControl& RootOf(TControl& control) {
    TControl* c = &control;
    while (c->Parent()) c = c->Parent();
    return *c;
}
}  // namespace framework::win32
