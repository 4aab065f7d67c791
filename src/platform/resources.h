// The program's own picture resources (icons and bitmaps linked into the program file).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Pixels row by row from the top; each is red | green << 8 | blue << 16 | alpha << 24, where
// alpha 0 means see-through and anything else opaque.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;
};

// The sides of the images the icon resource 'name' holds, smallest first, each once; empty when
// the program has no such icon.
std::vector<int> IconResourceSides(const std::string& name);
// The icon resource 'name' at size x size, scaled by the system when it holds no image of that
// side (IconResourceSides says which it holds). False when the program has no such icon.
bool LoadIconPixels(const std::string& name, int size, Pixels& out);
// The bitmap resource 'name' at its own size, every pixel opaque. False when there is none.
bool LoadBitmapPixels(const std::string& name, Pixels& out);
// A new icon handle showing the picture, owned by the caller (icon_handles.h DestroyIconHandle); 0 when
// it cannot be made. Headless there are no such handles and the answer is always 0.
std::uintptr_t CreateIconFromPixels(const Pixels& picture);

}  // namespace platform
