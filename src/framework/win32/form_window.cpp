// The form window: mirrors a form model at the DPI of its monitor, paints its graphic controls
// double-buffered, turns mouse messages into the controls' Click/MouseEnter/MouseLeave, shows
// cursors and hints.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <map>

#include "framework/Application.h"
#include "framework/ComCtrls.h"
#include "framework/DpiLayout.h"
#include "framework/ExtCtrls.h"
#include "framework/FindWindow.h"
#include "framework/Forms.h"
#include "framework/win32/peers.h"
#include "framework/find_window.h"
#include "framework/window.h"
#include "platform/dpi.h"
#include "platform/win32/dpi_calls.h"
#include "platform/win32/scoped_handle.h"

namespace framework::win32 {
namespace {
constexpr const char* kFormClass = "QuorvelForm";
constexpr UINT kNeverPosted = WM_APP + 0x3FFF;

void Guarded(const std::function<void()>& f) { Application->Guard(f); }

bool Contains(const TControl& parent, const TControl* c) {
    for (const TControl* child : parent.Controls())
        if (child == c || Contains(*child, c)) return true;
    return false;
}

// Painted controls share this stateless peer: any change repaints their form's window.
class GraphicPeer : public TControlPeer {
public:
    void Changed(TControl& control) override;
    void Update(TControl& control) override;
};
GraphicPeer gGraphicPeer;

class FormWindow : public TControlPeer {
public:
    explicit FormWindow(TForm& form);
    ~FormWindow() override;
    HWND Handle() const { return FHwnd; }
    int Dpi() const { return FDpi; }

    void Changed(TControl& control) override;
    void Update(TControl&) override;
    void BringToFront(TControl&) override {
        SetWindowPos(FHwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(FHwnd);
    }
    void Invalidate() { InvalidateRect(FHwnd, nullptr, FALSE); }
    // Repaints where a painted control was and where it is now, so a change of the status
    // line does not redraw the pictures.
    void Invalidate(TControl& control);

    // The window class's procedure: attaches the object named by the creation parameter at
    // WM_NCCREATE and hands every later message to it.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
    void OnPaint();
    void OnMouseMove(LPARAM lp);
    void OnMouseLeave();
    void OnLButtonDown(LPARAM lp);
    void OnLButtonUp(LPARAM lp);
    bool OnSetCursor(WPARAM wp, LPARAM lp);
    bool OnNotify(LPARAM lp);
    void OnActivate(WPARAM wp);
    void OnClose();
    void OnDpiChanged(WPARAM wp, LPARAM lp);

    TControl* ControlAt(LPARAM lp);
    TControl* Live(TControl* c) const { return c && Contains(FForm, c) ? c : nullptr; }
    void SetHot(TControl* c);
    void SetCursorShape();
    const std::string& HintText();
    void CreateTip();

    TForm& FForm;
    int FDpi = platform::kBaseDpi;  // what the form is laid out at: its monitor's
    HWND FHwnd = nullptr;
    HWND FTip = nullptr;
    TControl* FHot = nullptr;
    TControl* FPressed = nullptr;
    bool FTracking = false;
    std::string FHint;
    std::map<const TControl*, RECT> FPlaces;  // where each control was when it last changed
};

FormWindow* WindowOf(TControl& control) {
    return dynamic_cast<FormWindow*>(RootOf(control).Peer);
}

}  // namespace

int FormDpi(TControl& control) {
    const FormWindow* w = WindowOf(control);
    return w ? w->Dpi() : platform::kBaseDpi;
}

namespace {
void GraphicPeer::Changed(TControl& control) {
    if (FormWindow* w = WindowOf(control)) w->Invalidate(control);
}

void GraphicPeer::Update(TControl& control) {
    if (FormWindow* w = WindowOf(control)) w->Update(control);
}

void RegisterFormClass() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &FormWindow::Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = nullptr;  // set on WM_SETCURSOR
    wc.lpszClassName = kFormClass;
    RegisterClassA(&wc);
}

struct Frame { DWORD style, exStyle; };
Frame FrameOf(TBorderStyle b) {
    switch (b) {
    case TBorderStyle::bsNone: return {WS_POPUP, 0};
    case TBorderStyle::bsToolWindow: return {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW};
    case TBorderStyle::bsDialog: return {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME};
    case TBorderStyle::bsSingle: return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0};
    case TBorderStyle::bsSizeable: break;
    }
    return {WS_OVERLAPPEDWINDOW, 0};
}

FormWindow::FormWindow(TForm& form) : FForm(form) {
    RegisterFormClass();
    Frame f = FrameOf(form.BorderStyle);
    // A centred form opens on the primary monitor, any other where its corner is.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    FDpi = form.CenteredOnScreen ? platform::DpiAt(screenWidth / 2, screenHeight / 2)
                                 : platform::DpiAt(form.Left(), form.Top());
    using platform::ScaleForDpi;
    const SIZE size = platform::win32::WindowSizeForClient(
        ScaleForDpi(form.ClientWidth ? form.ClientWidth : form.Width(), FDpi),
        ScaleForDpi(form.ClientHeight ? form.ClientHeight : form.Height(), FDpi), f.style, f.exStyle, FDpi);
    int w = size.cx, h = size.cy;
    int x = form.Left(), y = form.Top();
    if (form.CenteredOnScreen) {
        x = (screenWidth - w) / 2;
        y = (screenHeight - h) / 2;
    }
    // Proc sets FHwnd at WM_NCCREATE, before any other message of the window reaches this object.
    CreateWindowExA(f.exStyle, kFormClass, form.Caption().c_str(), f.style | WS_CLIPCHILDREN, x, y, w, h,
                    nullptr, nullptr, GetModuleHandleA(nullptr), this);
    form.SetBounds(x, y, w, h);
    CreateTip();
}

FormWindow::~FormWindow() {
    SetWindowLongPtrA(FHwnd, GWLP_USERDATA, 0);  // no message reaches a form being destroyed
    if (FTip) DestroyWindow(FTip);
    DestroyWindow(FHwnd);
}

void FormWindow::CreateTip() {
    FTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, FHwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!FTip) return;
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;  // understood by every version of the common controls
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = FHwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(FHwnd);
    ti.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(FTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void FormWindow::Invalidate(TControl& control) {
    RECT now = ClientRect(control, FDpi);
    auto it = FPlaces.find(&control);
    if (it == FPlaces.end() || !control.Controls().empty()) Invalidate();
    else InvalidateRect(FHwnd, &it->second, FALSE);
    InvalidateRect(FHwnd, &now, FALSE);
    FPlaces[&control] = now;
}

void FormWindow::Update(TControl&) {
    RedrawWindow(FHwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Wine shows a window's drawing only when the thread looks at its queue; a look for a
    // message that is never posted puts it on screen and takes nothing from the queue.
    MSG msg;
    PeekMessageA(&msg, FHwnd, kNeverPosted, kNeverPosted, PM_NOREMOVE | PM_NOYIELD);
}

void FormWindow::Changed(TControl& control) {
    if (&control != &FForm) return Invalidate();
    RECT r;
    GetWindowRect(FHwnd, &r);
    if (r.left != FForm.Left() || r.top != FForm.Top() || r.right - r.left != FForm.Width() ||
        r.bottom - r.top != FForm.Height())
        MoveWindow(FHwnd, FForm.Left(), FForm.Top(), FForm.Width(), FForm.Height(), TRUE);
    char title[256];
    GetWindowTextA(FHwnd, title, sizeof title);
    if (FForm.Caption() != title) SetWindowTextA(FHwnd, FForm.Caption().c_str());
    if (FForm.Visible() != (IsWindowVisible(FHwnd) != FALSE))
        ShowWindow(FHwnd, FForm.Visible() ? SW_SHOW : SW_HIDE);
    Invalidate();
}

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        self->FHwnd = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Null for the few messages before WM_NCCREATE and once the object is going.
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    return self->Dispatch(msg, wp, lp);
}

TControl* FormWindow::ControlAt(LPARAM lp) {
    int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
    RECT client;
    GetClientRect(FHwnd, &client);
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return nullptr;
    TControl* c = ::ControlAt(FForm, x, y, FDpi);
    return c ? c : &FForm;
}

void FormWindow::SetHot(TControl* c) {
    TControl* old = Live(FHot);
    if (c == old) return;
    FHot = c;
    if (FTip) SendMessageA(FTip, TTM_POP, 0, 0);  // the next hint asks for the new text
    if (old) Guarded([old] { old->MouseLeave(); });
    if (Live(c)) Guarded([c] { c->MouseEnter(); });
}

void FormWindow::OnMouseMove(LPARAM lp) {
    if (!FTracking) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = FHwnd;
        FTracking = TrackMouseEvent(&tme) != FALSE;
    }
    TControl* c = ControlAt(lp);
    SetHot(c == &FForm ? nullptr : c);
}

void FormWindow::SetCursorShape() {
    LPCSTR shape = IDC_ARROW;
    if (Screen->Cursor() == TCursor::crHourGlass) {
        shape = IDC_WAIT;
    } else {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(FHwnd, &p);
        TControl* c = ControlAt(MAKELPARAM(p.x, p.y));
        while (c && c->Cursor == TCursor::crDefault) c = c->Parent();
        if (c && c->Cursor == TCursor::crHandPoint) shape = IDC_HAND;
        else if (c && c->Cursor == TCursor::crHourGlass) shape = IDC_WAIT;
    }
    ::SetCursor(LoadCursorA(nullptr, shape));
}

const std::string& FormWindow::HintText() {
    FHint.clear();
    if (!FForm.ShowHint) return FHint;
    for (TControl* c = Live(FHot) ? FHot : &FForm; c; c = c->Parent())
        if (!c->Hint.empty()) return FHint = c->Hint;
    return FHint;
}

void FormWindow::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHwnd, &ps);
    RECT client;
    GetClientRect(FHwnd, &client);
    {
        using namespace platform::win32;
        ScopedMemoryDc mem(CreateCompatibleDC(dc));
        ScopedBitmap bmp(CreateCompatibleBitmap(dc, client.right, client.bottom));
        ScopedSelection selected = Select(mem.Get(), bmp.Get());
        ScopedBrush back(CreateSolidBrush(ColorRef(FForm.Color)));
        FillRect(mem.Get(), &client, back.Get());
        Guarded([&] { PaintChildren(mem.Get(), FForm, FDpi); });
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, mem.Get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    }
    EndPaint(FHwnd, &ps);
}

void FormWindow::OnMouseLeave() {
    FTracking = false;
    SetHot(nullptr);
}

void FormWindow::OnLButtonDown(LPARAM lp) {
    FPressed = ControlAt(lp);
    SetCapture(FHwnd);
}

// A click is a press and a release on the same control.
void FormWindow::OnLButtonUp(LPARAM lp) {
    TControl* pressed = FPressed == &FForm ? &FForm : Live(FPressed);
    FPressed = nullptr;
    ReleaseCapture();
    if (pressed && pressed == ControlAt(lp)) Guarded([pressed] { pressed->Click(); });
}

// True when the cursor has been set here.
bool FormWindow::OnSetCursor(WPARAM wp, LPARAM lp) {
    if (LOWORD(lp) != HTCLIENT) return false;
    if (Screen->Cursor() == TCursor::crHourGlass) {
        ::SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        return true;
    }
    if (reinterpret_cast<HWND>(wp) != FHwnd) return false;
    SetCursorShape();
    return true;
}

// True when the notification was the hint window asking for its text.
bool FormWindow::OnNotify(LPARAM lp) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->hwndFrom != FTip || hdr->code != TTN_GETDISPINFOA) return false;
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lp);
    info->lpszText = const_cast<char*>(HintText().c_str());
    info->hinst = nullptr;
    return true;
}

void FormWindow::OnActivate(WPARAM wp) {
    if (LOWORD(wp) == WA_INACTIVE) FForm.Deactivate();
    else Guarded([this] { FForm.Activate(); });
}

void FormWindow::OnClose() { Guarded([this] { FForm.Close(); }); }

// The window is now on a monitor of another scale: it takes the place the system suggests, and
// everything on it is laid out and painted again at the new DPI.
void FormWindow::OnDpiChanged(WPARAM wp, LPARAM lp) {
    const int dpi = LOWORD(wp);
    if (dpi <= 0 || dpi == FDpi) return;
    FDpi = dpi;
    FPlaces.clear();
    const RECT& r = *reinterpret_cast<const RECT*>(lp);
    SetWindowPos(FHwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FForm.SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);  // so that the model does not move it back
    std::function<void(TControl&)> place = [&](TControl& parent) {
        for (TControl* c : parent.Controls()) {
            if (IsWindowed(*c) && c->Peer) c->Peer->Changed(*c);
            place(*c);
        }
    };
    place(FForm);
    Invalidate();
}

LRESULT FormWindow::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers everything
    case WM_MOUSEMOVE: OnMouseMove(lp); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnLButtonDown(lp); return 0;
    case WM_LBUTTONUP: OnLButtonUp(lp); return 0;
    case WM_SETCURSOR: if (OnSetCursor(wp, lp)) return TRUE; break;
    case WM_NOTIFY: if (OnNotify(lp)) return 0; break;
    case WM_ACTIVATE: OnActivate(wp); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case platform::win32::kWmDpiChanged: OnDpiChanged(wp, lp); return 0;
    }
    return DefWindowProcA(FHwnd, msg, wp, lp);
}

void AttachControls(TControl& parent, HWND window) {
    for (TControl* c : parent.Controls()) {
        if (auto* bar = dynamic_cast<TProgressBar*>(c)) {
            bar->AdoptPeer(MakeProgressBarPeer(*bar, window));
        } else if (!dynamic_cast<TEdit*>(c)) {
            c->Peer = &gGraphicPeer;
            if (auto* label = dynamic_cast<TLabel*>(c)) label->AdjustSize();
        }
        AttachControls(*c, window);
    }
}

void AttachTimers(TComponent& owner) {
    for (TComponent* c : owner.Components()) {
        if (auto* timer = dynamic_cast<TTimer*>(c)) timer->AdoptPeer(MakeTimerPeer());
        AttachTimers(*c);
    }
}
}  // namespace
}  // namespace framework::win32

namespace framework {
void AttachPeers(TForm& form) {
    InitGui();
    auto window = std::make_unique<win32::FormWindow>(form);
    HWND hwnd = window->Handle();
    form.AdoptPeer(std::move(window));
    win32::AttachControls(form, hwnd);
    win32::AttachTimers(form);
    for (TComponent* c : form.Components())
        if (auto* find = dynamic_cast<TFindWindow*>(c)) AttachFindPeer(*find);
}
}  // namespace framework
