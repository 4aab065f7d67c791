// The progress bar peer: a child window of the common progress class above the painted controls,
// at its form's DPI.
#include <windows.h>
#include <commctrl.h>

#include "framework/ComCtrls.h"
#include "framework/win32/peers.h"

namespace framework::win32 {
namespace {
class ProgressBarPeer : public TControlPeer {
public:
    ProgressBarPeer(TProgressBar& bar, HWND parent) {
        const RECT r = ClientRect(bar, FormDpi(bar));
        FHwnd = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    }
    ~ProgressBarPeer() override {
        if (IsWindow(FHwnd)) DestroyWindow(FHwnd);
    }

    void Changed(TControl& control) override {
        auto& bar = static_cast<TProgressBar&>(control);
        if (!IsWindow(FHwnd)) return;
        SendMessageA(FHwnd, PBM_SETRANGE32, static_cast<WPARAM>(bar.Min()), static_cast<LPARAM>(bar.Max()));
        SendMessageA(FHwnd, PBM_SETPOS, static_cast<WPARAM>(bar.Position()), 0);
        const RECT r = ClientRect(bar, FormDpi(bar));
        SetWindowPos(FHwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOACTIVATE | (bar.Visible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }

    void Update(TControl&) override {
        if (IsWindow(FHwnd)) RedrawWindow(FHwnd, nullptr, nullptr, RDW_UPDATENOW);
    }

private:
    HWND FHwnd = nullptr;
};
}  // namespace

std::unique_ptr<TControlPeer> MakeProgressBarPeer(TProgressBar& bar, HWND parent) {
    return std::make_unique<ProgressBarPeer>(bar, parent);
}
}  // namespace framework::win32
