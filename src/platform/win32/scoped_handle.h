// One owner for every kind of Windows handle: it closes the handle exactly once, moves, and
// cannot be copied, so a temporary or a copy never closes a handle still in use.
#pragma once
#include <windows.h>

namespace platform::win32 {
// Traits give the handle type, the value meaning "none" and how to close one.
template <class Traits>
class ScopedHandle {
public:
    using Handle = typename Traits::Handle;

    ScopedHandle() = default;
    explicit ScopedHandle(Handle h) : FHandle(h) {}
    ~ScopedHandle() { Close(); }
    ScopedHandle(ScopedHandle&& other) noexcept : FHandle(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other) {
            Close();
            FHandle = other.Release();
        }
        return *this;
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    Handle Get() const { return FHandle; }
    explicit operator bool() const { return !(FHandle == Traits::None()); }
    // Gives the handle up without closing it.
    Handle Release() {
        Handle h = FHandle;
        FHandle = Traits::None();
        return h;
    }
    void Close() {
        if (*this) Traits::Close(FHandle);
        FHandle = Traits::None();
    }

private:
    Handle FHandle = Traits::None();
};

struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { RegCloseKey(h); }
};
// Files opened with CreateFileA, which says "none" with INVALID_HANDLE_VALUE.
struct FileTraits {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};
// Processes and threads, whose "none" is null.
struct KernelObjectTraits {
    using Handle = HANDLE;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { CloseHandle(h); }
};
struct FindTraits {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindClose(h); }
};
struct MenuTraits {
    using Handle = HMENU;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { DestroyMenu(h); }  // with its submenus
};
struct IconTraits {
    using Handle = HICON;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { DestroyIcon(h); }
};
// Bitmaps, pens, brushes and fonts.
template <class Object>
struct GdiObjectTraits {
    using Handle = Object;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};
// Device contexts made with CreateCompatibleDC.
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { DeleteDC(h); }
};
// An object selected into a device context: closing selects back what it replaced.
struct Selection {
    HDC dc;
    HGDIOBJ previous;
    bool operator==(const Selection&) const = default;
};
struct SelectionTraits {
    using Handle = Selection;
    static Handle None() { return {nullptr, nullptr}; }
    static void Close(Handle h) { SelectObject(h.dc, h.previous); }
};

using ScopedKey = ScopedHandle<RegistryKeyTraits>;
using ScopedFile = ScopedHandle<FileTraits>;
using ScopedKernelObject = ScopedHandle<KernelObjectTraits>;
using ScopedFind = ScopedHandle<FindTraits>;
using ScopedMenu = ScopedHandle<MenuTraits>;
using ScopedIcon = ScopedHandle<IconTraits>;
using ScopedBitmap = ScopedHandle<GdiObjectTraits<HBITMAP>>;
using ScopedPen = ScopedHandle<GdiObjectTraits<HPEN>>;
using ScopedBrush = ScopedHandle<GdiObjectTraits<HBRUSH>>;
using ScopedFont = ScopedHandle<GdiObjectTraits<HFONT>>;
using ScopedMemoryDc = ScopedHandle<MemoryDcTraits>;
using ScopedSelection = ScopedHandle<SelectionTraits>;

// Selects 'object' into 'dc' until the result goes.
inline ScopedSelection Select(HDC dc, HGDIOBJ object) {
    return ScopedSelection(Selection{dc, SelectObject(dc, object)});
}
}  // namespace platform::win32
