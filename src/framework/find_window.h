// The find window on screen: the window-system peer of a TFindWindow.
#pragma once

#include "framework/FindWindow.h"

namespace framework {

// Gives the model its window: a top-most window captioned "Find Bookmark" with an edit box over
// a virtual list (only the rows in view are ever drawn, and no object is kept per row), each row
// the picture from the window's Images, the caption and, in grey, the folder path and the host. Opening
// places it on the monitor under the mouse pointer (FindWindowBounds) and brings it to the
// foreground; closing hides it. Typing, the keys, a double click and losing the foreground go
// to the model, under Application->Guard. AttachPeers gives one to every find window a form
// owns. The portable backend does nothing.
void AttachFindPeer(TFindWindow& window);
// Where opening puts the window now: FindWindowBounds for the system's dots per inch and the
// work area of the monitor under the mouse pointer. Portable: a 1024 x 768 screen at 96.
TFindBounds FindWindowPlace();

}  // namespace framework
