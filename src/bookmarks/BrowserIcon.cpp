// The picture index of a browser's top item, from the pixels of its program file's icon.
#include "bookmarks/BrowserIcon.h"

#include "platform/SiteIconTable.h"
#include "platform/program_icon.h"

int BrowserIconIndex(const std::string& executable, int size, TSiteIconTable& table, int ownImage) {
    platform::IconImage image;
    if (executable.empty() || !platform::LoadProgramIcon(executable, size, image)) return ownImage;
    return table.AddPixels(image.bgra, image.width, image.height, ownImage);
}
