// The side menu pictures are drawn at for a DPI, and which of a picture's art sizes makes it.
#pragma once
#include <span>

// 16 pixels at 96 DPI, in proportion to the DPI as the system's small icons: 20 at 120, 24 at
// 144, 32 at 192. Between those the nearest whole pixel (18 at 108, 28 at 168) and above 192 on
// in the same proportion (40 at 240, 48 at 288); at least 1.
int MenuPictureSize(int dpi);

// Of the sides a picture's art is kept at, the one a picture of 'size' is made from: 'size'
// itself, else the smallest larger side (scaled down), else the largest (drawn at its own side,
// centred: art is never enlarged). 0 when there is no art.
int ArtSideFor(std::span<const int> sides, int size);
