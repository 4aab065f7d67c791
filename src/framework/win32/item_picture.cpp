#include "framework/win32/item_picture.h"

#include "framework/ImageList.h"
#include "platform/SiteIconTable.h"
#include "platform/win32/picture_draw.h"

namespace framework {
namespace {
bool InList(const TImageList* images, int index) { return images && index >= 0 && index < images->Count(); }
}  // namespace

bool HasPicture(const ItemPictures& pictures, int index) {
    return InList(pictures.images, index) || (pictures.icons && pictures.icons->Holds(index));
}

void DrawItemPicture(HDC dc, const ItemPictures& pictures, int index, int x, int top, int bottom) {
    const TIconPicture* picture = nullptr;
    if (pictures.icons && pictures.icons->Holds(index)) {
        picture = pictures.icons->Picture(index, pictures.size);
        // From here the index means a list entry; it still has to pass the range check below, or
        // nothing is drawn.
        if (!picture) index = pictures.icons->OwnImage(index);
    }
    if (!picture && InList(pictures.images, index)) picture = &pictures.images->Picture(index, pictures.size);
    if (!picture || picture->size == 0) return;
    // Vertical centring: top 10, bottom 32 and size 16 give 10 + (22 - 16) / 2 = 13.
    platform::win32::AlphaCanvas own;
    (pictures.canvas ? *pictures.canvas : own).Draw(dc, picture->bgra.data(), picture->size, x,
                                                     top + (bottom - top - picture->size) / 2);
}
}  // namespace framework
