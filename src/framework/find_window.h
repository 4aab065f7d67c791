// The find window on screen: the window-system peer of a TFindWindow.
#pragma once

#include "framework/FindWindow.h"

namespace framework {

// Gives the model its window: a top-most window captioned "Find Bookmark" with an edit box over
// a virtual list (only the rows in view are ever drawn, and no object is kept per row), each row
// the picture from the window's Images, the caption and, in grey, the folder path and the host.
// Opening places it on the monitor under the mouse pointer (FindWindowBounds), laid out at that
// monitor's DPI, and brings it to the foreground; closing hides it. Moved to a monitor of
// another scale (WM_DPICHANGED), it takes the place the system suggests and lays itself out
// again: font, margins and row height at the new DPI. Typing, the keys, a double click and
// losing the foreground go to the model, under Application->Guard. AttachPeers gives one to
// every find window a form owns. The portable backend does nothing.
void AttachFindPeer(TFindWindow& window);
// Where opening puts the window now, and the DPI it is laid out at there: FindWindowBounds for
// the DPI and the work area of the monitor under the mouse pointer. Portable: a 1024 x 768
// screen at 96.
struct TFindPlace {
    TFindBounds bounds;
    int dpi;
};
TFindPlace FindWindowPlace();

}  // namespace framework
