// A program file's own icon as pixels: the picture the shell shows for it, read without keeping
// any icon object.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Straight (not premultiplied) 32-bit BGRA, top row first, width x height.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;
};

// True when an image 'side' pixels wide is a better choice than one 'than' wide for a picture of
// 'size': the exact size first, then the smallest larger one (scaled down), then the largest
// smaller one (scaled up only when there is nothing larger).
inline bool NearerIconSide(int side, int than, int size) {
    if (side == than || than == size) return false;
    if (side == size) return true;
    if (side > size) return than < size || side < than;
    return than < size && side > than;
}

// The image of the first icon group of the program file 'path' that NearerIconSide chooses for
// 'size' (of two of one size, the one with more colours), at its own size; an image without an
// alpha channel takes its transparency from its mask. Every handle it takes is gone when it
// returns. False when the file cannot be read or has no icon. The Win32 backend reads the
// program's resources; the portable one reads 'path' as an .ico file of 32- or 24-bit images
// (a PNG image in it, or any other depth, counts as none).
bool LoadProgramIcon(const std::string& path, int size, IconImage& out);

}  // namespace platform
