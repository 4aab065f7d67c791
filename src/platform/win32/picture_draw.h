// Drawing of list pictures (platform::Pixels) with their see-through pixels, for the menus.
#pragma once
#include <windows.h>

#include "platform/resources.h"

namespace platform::win32 {
// Draws the picture with its top-left corner at (x, y); see-through pixels leave the background.
// Uses no GDI object of its own, so it can run for every entry of a menu being drawn.
void DrawPicture(HDC dc, const Pixels& picture, int x, int y);
}  // namespace platform::win32
