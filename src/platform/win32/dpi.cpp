// Dots per inch from Win32. The per-monitor calls exist from Windows 8.1 and 10 only, so they are
// looked up at run time; without them every monitor has the system's DPI.
#include <windows.h>

#include "platform/dpi.h"
#include "platform/win32/scoped_handle.h"

namespace platform {
namespace {
template <class F>
F UserCall(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

int MonitorDpi(HMONITOR monitor) {
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto getDpiForMonitor = [] {
        HMODULE shcore = LoadLibraryA("shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    UINT x = 0, y = 0;
    if (monitor && getDpiForMonitor && SUCCEEDED(getDpiForMonitor(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && x > 0)
        return static_cast<int>(x);
    return SystemDpi();
}
}  // namespace

int SystemDpi() {
    static const auto getDpiForSystem = UserCall<UINT(WINAPI*)()>("GetDpiForSystem");
    if (getDpiForSystem) return static_cast<int>(getDpiForSystem());
    const win32::ScopedWindowDc screen = win32::GetWindowDc(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.Get().dc, LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : kBaseDpi;
}

int DpiAt(int x, int y) { return MonitorDpi(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST)); }

int WindowDpi(WindowRef window) {
    if (!window) return SystemDpi();
    static const auto getDpiForWindow = UserCall<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    HWND hwnd = reinterpret_cast<HWND>(window);
    if (getDpiForWindow) {
        if (const UINT dpi = getDpiForWindow(hwnd)) return static_cast<int>(dpi);
    }
    return MonitorDpi(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST));
}

int SmallIconSize(int dpi) {
    static const auto getSystemMetricsForDpi = UserCall<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
    if (getSystemMetricsForDpi) {
        if (const int side = getSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi)); side > 0) return side;
    }
    // Before Windows 10 the system's metric is at the system DPI; another DPI scales it.
    return ScaleForDpi(GetSystemMetrics(SM_CXSMICON), dpi * kBaseDpi / SystemDpi());
}
}  // namespace platform
