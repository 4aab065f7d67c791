// Where a form's controls go on screen at a DPI: the layouts are made at 96 dots per inch and
// scaled here, once, for painting and hit-testing alike.
#pragma once
#include "framework/Controls.h"

// A rectangle of device pixels; right and bottom are outside it.
struct TPixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && y >= top && x < right && y < bottom; }
};

// The control's top-left corner in its top-level form's client area, at 96 DPI.
void FormOrigin(const TControl& control, int& x, int& y);

// The control's place in its top-level form's client area at 'dpi'. Each edge is scaled from
// its 96-DPI position in the form, not from the parent's, so controls that meet at 96 DPI meet
// at every DPI and a child never leaves its parent by a rounding.
TPixelRect ClientRectAt(const TControl& control, int dpi);

// Width of one bevel line at 'dpi': a whole number of pixels, never less than one.
int BevelWidthAt(int dpi);

// True for the controls that own a child window of their own (progress bar, edit box) rather
// than being painted by their form.
bool IsWindowed(const TControl& control);

// The frontmost visible, enabled painted control under the client-area pixel (x, y) at 'dpi',
// searched from 'form' down; null when the pixel is on the form itself or outside every control.
TControl* ControlAt(const TControl& form, int x, int y, int dpi);
