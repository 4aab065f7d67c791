// Shared pieces of the Win32 control peers: fonts, colours, painting and peer makers.
#pragma once
#include <windows.h>

#include <memory>

#include "framework/Controls.h"

class TProgressBar;
class TTimerPeer;

namespace framework::win32 {

// A GDI font for the model's font (its size in points) at 'dpi'; cached for the process, never
// to be deleted by the caller.
HFONT FontHandle(const TFont& font, int dpi);
// The system's message-box font, its user interface font, at 'dpi' (from the non-client metrics
// for that DPI where the system has them per DPI); cached likewise.
HFONT MessageFont(int dpi);
// The model colour as GDI wants it; clBtnFace becomes the system's face colour.
COLORREF ColorRef(TColor color);

// The control's place in its top-level form's client area at 'dpi' (framework/DpiLayout.h).
RECT ClientRect(const TControl& control, int dpi);
// The DPI the control's top-level form is laid out at; 96 for a form without a window.
int FormDpi(TControl& control);
// The top-level form of a control (itself when it has no parent).
TControl& RootOf(TControl& control);

// Paints the visible painted controls under 'parent' in drawing order into a device context of
// the form's client area, at 'dpi'. Windowed controls are skipped.
void PaintChildren(HDC dc, const TControl& parent, int dpi);

std::unique_ptr<TControlPeer> MakeProgressBarPeer(TProgressBar& bar, HWND parent);
std::unique_ptr<TTimerPeer> MakeTimerPeer();

}  // namespace framework::win32
