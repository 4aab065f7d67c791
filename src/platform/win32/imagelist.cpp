// Pictures of the program's icon and bitmap resources as pixels, and their drawing and icons.
#include <windows.h>

#include <vector>

#include "platform/resources.h"
#include "platform/win32/picture_draw.h"

namespace platform {
namespace {
constexpr std::uint32_t kOpaque = 0xFF000000u;

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// Rows of blue, green, red, alpha bytes, top row first.
bool ReadBits(HBITMAP bitmap, int width, int height, std::vector<std::uint32_t>& bgra) {
    bgra.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    BITMAPINFO bi = TopDown32(width, height);
    HDC screen = GetDC(nullptr);
    int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), bgra.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return lines == height;
}

std::uint32_t FromBgra(std::uint32_t v, bool opaque) {
    std::uint32_t b = v & 0xFF, g = (v >> 8) & 0xFF, r = (v >> 16) & 0xFF;
    return r | (g << 8) | (b << 16) | (opaque ? kOpaque : 0u);
}

std::uint32_t ToBgr(std::uint32_t p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

struct IconHandle {
    HICON h;
    ~IconHandle() { if (h) DestroyIcon(h); }
};
struct BitmapHandle {
    HBITMAP h;
    ~BitmapHandle() { if (h) DeleteObject(h); }
};
}  // namespace

bool LoadIconPixels(const std::string& name, int size, Pixels& out) {
    IconHandle icon{static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_ICON,
                                                  size, size, LR_DEFAULTCOLOR))};
    if (!icon.h) return false;
    ICONINFO info{};
    if (!GetIconInfo(icon.h, &info)) return false;
    BitmapHandle colour{info.hbmColor}, mask{info.hbmMask};
    std::vector<std::uint32_t> bits, maskBits;
    if (!colour.h || !ReadBits(colour.h, size, size, bits) || !ReadBits(mask.h, size, size, maskBits))
        return false;
    // Icons with an alpha channel say it there; older ones only through their mask.
    bool hasAlpha = false;
    for (std::uint32_t v : bits) hasAlpha = hasAlpha || (v >> 24) != 0;
    out.width = out.height = size;
    out.data.resize(bits.size());
    for (size_t i = 0; i < bits.size(); ++i) {
        bool opaque = hasAlpha ? (bits[i] >> 24) >= 128 : (maskBits[i] & 0xFFFFFF) == 0;
        out.data[i] = FromBgra(bits[i], opaque);
    }
    return true;
}

bool LoadBitmapPixels(const std::string& name, Pixels& out) {
    BitmapHandle bitmap{static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), name.c_str(),
                                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
    if (!bitmap.h) return false;
    BITMAP bm{};
    if (!GetObjectA(bitmap.h, sizeof bm, &bm)) return false;
    std::vector<std::uint32_t> bits;
    if (!ReadBits(bitmap.h, bm.bmWidth, bm.bmHeight, bits)) return false;
    out.width = bm.bmWidth;
    out.height = bm.bmHeight;
    out.data.resize(bits.size());
    for (size_t i = 0; i < bits.size(); ++i) out.data[i] = FromBgra(bits[i], true);
    return true;
}

std::uintptr_t CreateIconFromPixels(const Pixels& picture) {
    std::vector<std::uint32_t> colour(picture.data.size()), mask(picture.data.size());
    for (size_t i = 0; i < picture.data.size(); ++i) {
        bool opaque = (picture.data[i] & kOpaque) != 0;
        colour[i] = opaque ? (ToBgr(picture.data[i]) | kOpaque) : 0u;
        mask[i] = opaque ? 0u : 0xFFFFFFu;
    }
    BITMAPINFO bi = TopDown32(picture.width, picture.height);
    HDC screen = GetDC(nullptr);
    BitmapHandle c{CreateDIBitmap(screen, &bi.bmiHeader, CBM_INIT, colour.data(), &bi, DIB_RGB_COLORS)};
    ReleaseDC(nullptr, screen);
    BitmapHandle m{CreateBitmap(picture.width, picture.height, 1, 1, nullptr)};
    if (!c.h || !m.h) return 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m.h);
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture.width), static_cast<DWORD>(picture.height), 0, 0, 0,
                      static_cast<UINT>(picture.height), mask.data(), &bi, DIB_RGB_COLORS);
    SelectObject(dc, old);
    DeleteDC(dc);
    ICONINFO info{TRUE, 0, 0, m.h, c.h};
    return reinterpret_cast<std::uintptr_t>(CreateIconIndirect(&info));
}

namespace win32 {
void DrawPicture(HDC dc, const Pixels& picture, int x, int y) {
    // Classic two-pass transparency: the mask clears the opaque pixels to black (AND), then the
    // colours, black where see-through, are laid in (OR).
    std::vector<std::uint32_t> mask(picture.data.size()), colour(picture.data.size());
    for (size_t i = 0; i < picture.data.size(); ++i) {
        bool opaque = (picture.data[i] & kOpaque) != 0;
        mask[i] = opaque ? 0u : 0xFFFFFFu;
        colour[i] = opaque ? ToBgr(picture.data[i]) : 0u;
    }
    BITMAPINFO bi = TopDown32(picture.width, picture.height);
    StretchDIBits(dc, x, y, picture.width, picture.height, 0, 0, picture.width, picture.height,
                  mask.data(), &bi, DIB_RGB_COLORS, SRCAND);
    StretchDIBits(dc, x, y, picture.width, picture.height, 0, 0, picture.width, picture.height,
                  colour.data(), &bi, DIB_RGB_COLORS, SRCPAINT);
}
}  // namespace win32
}  // namespace platform
