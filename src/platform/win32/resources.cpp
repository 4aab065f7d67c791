// Pictures of the program's icon and bitmap resources as pixels, and their drawing and icons.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/resources.h"
#include "platform/win32/picture_draw.h"
#include "platform/win32/scoped_handle.h"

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
    const win32::ScopedWindowDc screen = win32::GetWindowDc(nullptr);
    return GetDIBits(screen.Get().dc, bitmap, 0, static_cast<UINT>(height), bgra.data(), &bi, DIB_RGB_COLORS) == height;
}

std::uint32_t FromBgra(std::uint32_t v, bool opaque) {
    std::uint32_t b = v & 0xFF, g = (v >> 8) & 0xFF, r = (v >> 16) & 0xFF;
    return r | (g << 8) | (b << 16) | (opaque ? kOpaque : 0u);
}

std::uint32_t ToBgr(std::uint32_t p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}
}  // namespace

std::vector<int> IconResourceSides(const std::string& name) {
    std::vector<int> sides;
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, name.c_str(), RT_GROUP_ICON);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* group = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    const DWORD bytes = found ? SizeofResource(module, found) : 0;
    // A 6-byte head (reserved, type 1, count), then 14 bytes an image, its width first (0: 256).
    if (!group || bytes < 6 || (group[2] | group[3] << 8) != 1) return sides;
    const unsigned count = group[4] | group[5] << 8;
    for (unsigned i = 0; i < count && 6 + 14 * (i + 1) <= bytes; ++i) {
        const int side = group[6 + 14 * i] == 0 ? 256 : group[6 + 14 * i];
        if (std::find(sides.begin(), sides.end(), side) == sides.end()) sides.push_back(side);
    }
    std::sort(sides.begin(), sides.end());
    return sides;
}

bool LoadIconPixels(const std::string& name, int size, Pixels& out) {
    win32::ScopedIcon icon(static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_ICON,
                                                         size, size, LR_DEFAULTCOLOR)));
    if (!icon) return false;
    ICONINFO info{};
    if (!GetIconInfo(icon.Get(), &info)) return false;
    win32::ScopedBitmap colour(info.hbmColor), mask(info.hbmMask);
    std::vector<std::uint32_t> bits, maskBits;
    if (!colour || !ReadBits(colour.Get(), size, size, bits) || !ReadBits(mask.Get(), size, size, maskBits))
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
    win32::ScopedBitmap bitmap(static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), name.c_str(),
                                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap) return false;
    BITMAP bm{};
    if (!GetObjectA(bitmap.Get(), sizeof bm, &bm)) return false;
    std::vector<std::uint32_t> bits;
    if (!ReadBits(bitmap.Get(), bm.bmWidth, bm.bmHeight, bits)) return false;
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
    win32::ScopedBitmap c;
    {
        const win32::ScopedWindowDc screen = win32::GetWindowDc(nullptr);
        c = win32::ScopedBitmap(CreateDIBitmap(screen.Get().dc, &bi.bmiHeader, CBM_INIT, colour.data(), &bi, DIB_RGB_COLORS));
    }
    win32::ScopedBitmap m(CreateBitmap(picture.width, picture.height, 1, 1, nullptr));
    if (!c || !m) return 0;
    {
        win32::ScopedMemoryDc dc(CreateCompatibleDC(nullptr));
        win32::ScopedSelection selected = win32::Select(dc.Get(), m.Get());
        SetDIBitsToDevice(dc.Get(), 0, 0, static_cast<DWORD>(picture.width), static_cast<DWORD>(picture.height),
                          0, 0, 0, static_cast<UINT>(picture.height), mask.data(), &bi, DIB_RGB_COLORS);
    }
    ICONINFO info{TRUE, 0, 0, m.Get(), c.Get()};
    return reinterpret_cast<std::uintptr_t>(CreateIconIndirect(&info));
}

namespace win32 {
void AlphaCanvas::Draw(HDC dc, const std::uint8_t* bgra, int size, int x, int y) {
    if (!FDc) FDc = ScopedMemoryDc(CreateCompatibleDC(dc));
    if (!FDc) return;
    if (size != FSize) {
        FSelection.Close();
        BITMAPINFO bi = TopDown32(size, size);
        FBitmap = ScopedBitmap(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &FBits, nullptr, 0));
        FSize = FBitmap && FBits ? size : 0;
        if (!FSize) return;
        FSelection = Select(FDc.Get(), FBitmap.Get());
    }
    // The blend takes premultiplied colours.
    auto* out = static_cast<std::uint8_t*>(FBits);
    for (int i = 0; i < size * size * 4; i += 4) {
        const unsigned a = bgra[i + 3];
        out[i] = static_cast<std::uint8_t>((bgra[i] * a + 127) / 255);
        out[i + 1] = static_cast<std::uint8_t>((bgra[i + 1] * a + 127) / 255);
        out[i + 2] = static_cast<std::uint8_t>((bgra[i + 2] * a + 127) / 255);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
    // The bits are written behind GDI's back; what it may have batched on them is done first.
    GdiFlush();
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, x, y, size, size, FDc.Get(), 0, 0, size, size, blend);
}
}  // namespace win32
}  // namespace platform
