// Message loop, posted work, message boxes and help viewer on Win32.
#include <windows.h>
#undef WinHelp  // <windows.h> maps it to WinHelpA, which would rename the platform function

#include <functional>
#include <memory>

#include "platform/gui.h"
#include "platform/win32/hidden_window.h"

namespace platform {
namespace {
constexpr UINT WM_RUN_POSTED = WM_APP + 1;

LRESULT CALLBACK DispatchProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_RUN_POSTED) {
        std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lp));
        (*work)();  // posted work catches its own errors: nothing may unwind through Windows
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// Posted work runs on the thread that owns this window. It is made during static
// initialisation, so by the thread that starts the program and later runs its message loop
// (as the application object is), never by a worker that happens to post first.
HWND Dispatcher() {
    static const HWND hwnd = win32::CreateHiddenWindow("QuorvelDispatch", DispatchProc, HWND_MESSAGE);
    return hwnd;
}
[[maybe_unused]] const HWND gDispatcherMadeAtStart = Dispatcher();
}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    return MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), style);
}

void RunMessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PostQuit() { PostQuitMessage(0); }

void EndProcess(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

void Post(std::function<void()> work) {
    auto* p = new std::function<void()>(std::move(work));
    if (!PostMessageA(Dispatcher(), WM_RUN_POSTED, 0, reinterpret_cast<LPARAM>(p))) delete p;
}

bool WinHelp(const std::string& helpFile, unsigned command, unsigned long data) {
    return WinHelpA(GetActiveWindow(), helpFile.c_str(), command, data) != 0;
}
}  // namespace platform
