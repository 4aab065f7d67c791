#include "framework/win32/item_picture.h"

#include "framework/ImageList.h"
#include "framework/SiteIconTable.h"
#include "platform/win32/picture_draw.h"

namespace framework {
namespace {
bool InList(const TImageList* images, int index) { return images && index >= 0 && index < images->Count(); }
}  // namespace

bool HasPicture(const ItemPictures& pictures, int index) {
    return InList(pictures.images, index) || (pictures.icons && pictures.icons->Holds(index));
}

void DrawItemPicture(HDC dc, const ItemPictures& pictures, int index, int x, int top, int bottom) {
    if (pictures.icons && pictures.icons->Holds(index)) {
        const int size = pictures.images ? pictures.images->Height : 16;
        if (const TIconPicture* icon = pictures.icons->Picture(index, size)) {
            platform::win32::AlphaCanvas own;
            (pictures.canvas ? *pictures.canvas : own).Draw(dc, icon->bgra.data(), icon->size, x,
                                                             top + (bottom - top - icon->size) / 2);
            return;
        }
        index = pictures.icons->OwnImage(index);
    }
    if (!InList(pictures.images, index)) return;
    const platform::Pixels& picture = pictures.images->Picture(index);
    platform::win32::DrawPicture(dc, picture, x, top + (bottom - top - picture.height) / 2);
}
}  // namespace framework
