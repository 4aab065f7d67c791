// The picture of a menu entry or a Find row: a link's site icon when it has one that decodes,
// else the list picture its index names (for a site icon, the link's own picture).
#pragma once
#include <windows.h>

class TImageList;
class TSiteIconTable;
namespace platform::win32 {
class AlphaCanvas;
}

namespace framework {
struct ItemPictures {
    const TImageList* images = nullptr;
    const TSiteIconTable* icons = nullptr;
    // Where site icons are blended, kept by whoever draws many; none: made for each draw.
    platform::win32::AlphaCanvas* canvas = nullptr;
    int size = 16;  // the side they are drawn at (MenuPictureSize of the DPI drawn at)
};
// True when 'index' names a picture of either.
bool HasPicture(const ItemPictures& pictures, int index);
// Draws it at x, size x size, centred between top and bottom. Nothing for an index that names none.
void DrawItemPicture(HDC dc, const ItemPictures& pictures, int index, int x, int top, int bottom);
}  // namespace framework
