// The dark title bar through dwmapi.dll, looked up when first wanted so that a system without it
// still runs the program.
#include "framework/win32/dark_title_bar.h"

#include <string>

namespace framework::win32 {
namespace {
constexpr DWORD kUseImmersiveDarkMode = 20;  // DWMWA_USE_IMMERSIVE_DARK_MODE
using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

SetAttribute DwmSetWindowAttributeEntry() {
    // Loaded once and kept for the process: the title bar may change at any setting change.
    static const SetAttribute entry = [] {
        // By its full path: a bare name would be searched for in the program's folder first.
        char dir[MAX_PATH];
        const UINT n = GetSystemDirectoryA(dir, MAX_PATH);
        HMODULE dwm = n > 0 && n < MAX_PATH ? LoadLibraryA((std::string(dir, n) + "\\dwmapi.dll").c_str()) : nullptr;
        return dwm ? reinterpret_cast<SetAttribute>(
                         reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")))
                   : nullptr;
    }();
    return entry;
}
}  // namespace

bool SetDarkTitleBar(HWND window, bool dark) {
    const SetAttribute set = DwmSetWindowAttributeEntry();
    const BOOL value = dark ? TRUE : FALSE;
    return set && SUCCEEDED(set(window, kUseImmersiveDarkMode, &value, sizeof value));
}
}  // namespace framework::win32
