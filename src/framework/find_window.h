// The find window on screen: the window-system peer of a TFindWindow.
#pragma once

class TFindWindow;
class TImageList;

namespace framework {

// Gives the model its window: a top-most window captioned "Find Bookmark" with an edit box over
// a virtual list (only the rows in view are ever drawn, and no object is kept per row), each row
// the picture from 'images', the caption and, in grey, the folder path and the host. Opening
// places it on the monitor under the mouse pointer (FindWindowBounds) and brings it to the
// foreground; closing hides it. Typing, the keys, a double click and losing the foreground go
// to the model, under Application->Guard. 'images' must outlive the window. The portable
// backend does nothing.
void AttachFindPeer(TFindWindow& window, const TImageList* images);

}  // namespace framework
