// Drawing of the menus' pictures blended over what is there.
#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/resources.h"
#include "platform/win32/scoped_handle.h"

namespace platform::win32 {
// Draws size x size pictures of straight (not premultiplied) 32-bit BGRA, top row first,
// blended over what is there, through one memory DC and bitmap kept from the first draw to the
// last: making them for every picture costs many times the blend. One lives as long as a run of
// drawing (an open menu, a window), never one per picture.
class AlphaCanvas {
public:
    void Draw(HDC dc, const std::uint8_t* bgra, int size, int x, int y);

private:
    // In this order, so that the bitmap is selected out before it and the DC are deleted.
    ScopedMemoryDc FDc;
    ScopedBitmap FBitmap;
    ScopedSelection FSelection;
    void* FBits = nullptr;
    int FSize = 0;
};
}  // namespace platform::win32
