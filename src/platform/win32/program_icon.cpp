// A program file's icon read from its resources: the file is mapped as data only, so that a
// 64-bit program's resources read in this 32-bit process and none of its code runs.
#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_icon.h"
#include "platform/win32/scoped_handle.h"

namespace platform {
namespace {
using FreeModule = win32::ScopedHandle<win32::NullTraits<HMODULE, &FreeLibrary>>;

// The first icon group's name as the shell takes it: the system lists named groups before
// numbered ones. A name that is a string is copied, as it lives only during the callback.
struct FirstGroup {
    std::string name;
    WORD id = 0;
    bool found = false;
};

BOOL CALLBACK TakeFirst(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    auto* first = reinterpret_cast<FirstGroup*>(param);
    if (IS_INTRESOURCE(name))
        first->id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    else
        first->name = name;
    first->found = true;
    return FALSE;
}

// The resource's bytes; empty when it is missing.
std::string_view ResourceBytes(HMODULE module, LPCSTR name, LPCSTR type) {
    HRSRC found = FindResourceA(module, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    return {static_cast<const char*>(data), SizeofResource(module, found)};
}

unsigned Word(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// The icon group's entries: a 6-byte head (reserved, type 1, count), then 14 bytes each: width,
// height (0 for 256), colours, reserved, planes, bits, bytes, the RT_ICON identifier.
struct Choice { int side = 0; unsigned bits = 0; WORD id = 0; };
bool ChooseImage(std::string_view group, int size, Choice& chosen) {
    if (group.size() < 6 || Word(group, 2) != 1) return false;
    const unsigned count = Word(group, 4);
    if (group.size() < 6 + 14 * std::size_t(count)) return false;
    bool any = false;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t at = 6 + 14 * std::size_t(i);
        const int width = static_cast<unsigned char>(group[at]);
        const Choice entry{width == 0 ? 256 : width, Word(group, at + 6), static_cast<WORD>(Word(group, at + 12))};
        const bool better = !any || NearerIconSide(entry.side, chosen.side, size) ||
                            (entry.side == chosen.side && entry.bits > chosen.bits);
        if (better) chosen = entry;
        any = true;
    }
    return any;
}

bool ReadBits(HDC screen, HBITMAP bitmap, int width, int height, std::vector<std::uint8_t>& bgra) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    bgra.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    return GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), bgra.data(), &bi, DIB_RGB_COLORS) == height;
}

// The icon's colours with their alpha, or for an icon without one, opaque where its mask is black.
bool IconPixels(HICON icon, IconImage& out) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return false;
    win32::ScopedBitmap colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bm{};
    // A two-colour icon has no colour bitmap, only its masks one above the other: not drawn.
    if (!colour || !mask || !GetObjectA(colour.Get(), sizeof bm, &bm)) return false;
    const int width = bm.bmWidth, height = bm.bmHeight;
    if (width < 1 || height < 1 || width > 256 || height > 256) return false;
    std::vector<std::uint8_t> bits, maskBits;
    bool read = false;
    {
        const win32::ScopedWindowDc screen = win32::GetWindowDc(nullptr);
        read = ReadBits(screen.Get().dc, colour.Get(), width, height, bits) &&
               ReadBits(screen.Get().dc, mask.Get(), width, height, maskBits);
    }
    if (!read) return false;
    bool hasAlpha = false;
    for (std::size_t i = 3; i < bits.size() && !hasAlpha; i += 4) hasAlpha = bits[i] != 0;
    if (!hasAlpha)
        for (std::size_t i = 0; i < bits.size(); i += 4) bits[i + 3] = maskBits[i] == 0 ? 255 : 0;
    out.width = width;
    out.height = height;
    out.bgra = std::move(bits);
    return true;
}
}  // namespace

bool LoadProgramIcon(const std::string& path, int size, IconImage& out) {
    if (path.empty()) return false;
    FreeModule module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) return false;
    FirstGroup first;
    EnumResourceNamesA(module.Get(), RT_GROUP_ICON, TakeFirst, reinterpret_cast<LONG_PTR>(&first));
    if (!first.found) return false;
    const LPCSTR groupName = first.name.empty() ? MAKEINTRESOURCEA(first.id) : first.name.c_str();
    Choice chosen;
    if (!ChooseImage(ResourceBytes(module.Get(), groupName, RT_GROUP_ICON), size, chosen)) return false;
    const std::string_view image = ResourceBytes(module.Get(), MAKEINTRESOURCEA(chosen.id), RT_ICON);
    if (image.empty()) return false;
    // At the image's own size: the system's scaling is not the one the site icons get.
    win32::ScopedIcon icon(CreateIconFromResourceEx(reinterpret_cast<PBYTE>(const_cast<char*>(image.data())),
                                                    static_cast<DWORD>(image.size()), TRUE, 0x00030000,
                                                    chosen.side, chosen.side, LR_DEFAULTCOLOR));
    return icon && IconPixels(icon.Get(), out);
}

}  // namespace platform
