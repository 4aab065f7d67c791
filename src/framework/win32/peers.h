// Shared pieces of the Win32 control peers: fonts, colours, painting and peer makers.
#pragma once
#include <windows.h>

#include <memory>

#include "framework/Controls.h"

class TProgressBar;
class TTimerPeer;

namespace framework::win32 {

// A GDI font for the model's font at the screen's resolution; cached for the process, never
// to be deleted by the caller.
HFONT FontHandle(const TFont& font);
// The model colour as GDI wants it; clBtnFace becomes the system's face colour.
COLORREF ColorRef(TColor color);

// The control's position in the coordinates of its top-level form's client area.
POINT ClientOrigin(const TControl& control);
// The top-level form of a control (itself when it has no parent).
TControl& RootOf(TControl& control);

// Paints the visible painted controls under 'parent' in drawing order, 'origin' being the
// parent's top-left corner in the device context. Windowed controls are skipped.
void PaintChildren(HDC dc, const TControl& parent, POINT origin);
// True for controls that own a child window rather than being painted by their form.
bool IsWindowed(const TControl& control);

std::unique_ptr<TControlPeer> MakeProgressBarPeer(TProgressBar& bar, HWND parent);
std::unique_ptr<TTimerPeer> MakeTimerPeer();

}  // namespace framework::win32
