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

// Handles whose "none" is null, closed by CloseFn.
template <class Object, auto CloseFn>
struct NullTraits {
    using Handle = Object;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { CloseFn(h); }
};
// Files and searches, whose "none" is INVALID_HANDLE_VALUE.
template <auto CloseFn>
struct InvalidValueTraits {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseFn(h); }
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

// A window's device context (the screen's for no window), released to that window.
struct WindowDc {
    HWND window;
    HDC dc;
    bool operator==(const WindowDc&) const = default;
};
struct WindowDcTraits {
    using Handle = WindowDc;
    static Handle None() { return {nullptr, nullptr}; }
    static void Close(Handle h) { ReleaseDC(h.window, h.dc); }
};

using ScopedKey = ScopedHandle<NullTraits<HKEY, &RegCloseKey>>;
using ScopedFile = ScopedHandle<InvalidValueTraits<&CloseHandle>>;  // from CreateFileA
using ScopedKernelObject = ScopedHandle<NullTraits<HANDLE, &CloseHandle>>;  // processes, threads
using ScopedFind = ScopedHandle<InvalidValueTraits<&FindClose>>;
using ScopedChangeNotification = ScopedHandle<InvalidValueTraits<&FindCloseChangeNotification>>;
using ScopedMenu = ScopedHandle<NullTraits<HMENU, &DestroyMenu>>;  // with its submenus
using ScopedIcon = ScopedHandle<NullTraits<HICON, &DestroyIcon>>;
using ScopedBitmap = ScopedHandle<NullTraits<HBITMAP, &DeleteObject>>;
using ScopedPen = ScopedHandle<NullTraits<HPEN, &DeleteObject>>;
using ScopedBrush = ScopedHandle<NullTraits<HBRUSH, &DeleteObject>>;
using ScopedFont = ScopedHandle<NullTraits<HFONT, &DeleteObject>>;
using ScopedMemoryDc = ScopedHandle<NullTraits<HDC, &DeleteDC>>;  // from CreateCompatibleDC
using ScopedSelection = ScopedHandle<SelectionTraits>;
using ScopedWindowDc = ScopedHandle<WindowDcTraits>;

// GetDC's context of 'window' (nullptr: the screen); none when it fails.
inline ScopedWindowDc GetWindowDc(HWND window) {
    HDC dc = GetDC(window);
    return dc ? ScopedWindowDc(WindowDc{window, dc}) : ScopedWindowDc();
}

// Selects 'object' into 'dc' until the result goes.
inline ScopedSelection Select(HDC dc, HGDIOBJ object) {
    return ScopedSelection(Selection{dc, SelectObject(dc, object)});
}
}  // namespace platform::win32
