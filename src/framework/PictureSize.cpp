// The menu picture size rule and the choice of art for it.
#include "framework/PictureSize.h"

#include <algorithm>

#include "platform/dpi.h"
#include "platform/program_icon.h"

int MenuPictureSize(int dpi) { return std::max(1, platform::ScaleForDpi(16, dpi)); }

int ArtSideFor(std::span<const int> sides, int size) {
    int chosen = 0;
    // The same order as a program's icon images are chosen in; only what is done with a smaller
    // one differs.
    for (int side : sides)
        if (chosen == 0 || platform::NearerIconSide(side, chosen, size)) chosen = side;
    return chosen;
}
