// The find window on Win32: an edit box over an owner-data list view whose rows are drawn from
// the model when they come into view, in the colours of the user's light, dark or high-contrast
// setting, laid out at the DPI of its monitor.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>

#include "framework/Application.h"
#include "framework/ColorScheme.h"
#include "framework/FindWindow.h"
#include "framework/ImageList.h"
#include "framework/PictureSize.h"
#include "framework/find_window.h"
#include "framework/win32/dark_title_bar.h"
#include "framework/win32/item_picture.h"
#include "framework/win32/peers.h"
#include "framework/window.h"
#include "platform/ascii.h"
#include "platform/dpi.h"
#include "platform/win32/dpi_calls.h"
#include "platform/win32/picture_draw.h"
#include "platform/win32/scoped_handle.h"

namespace framework::win32 {
namespace {
constexpr const char* kFindClass = "QuorvelFindWindow";
constexpr const char* kCaption = "Find Bookmark";
constexpr int kEditId = 1, kListId = 2, kHintId = 3;
// At 96 DPI, scaled with the window's.
constexpr int kMargin = 6;
constexpr int kEditPadding = 8;  // the query box's height beyond its text line
constexpr int kRowPadding = 6;   // a row's height beyond its two text lines
constexpr int kPictureLeft = 4, kPictureGap = 6;
constexpr int kHintInset = 8;

using ScopedWindow = platform::win32::ScopedHandle<platform::win32::NullTraits<HWND, &DestroyWindow>>;
using platform::win32::ScopedBrush;

void Guarded(const std::function<void()>& f) { Application->Guard(f); }

// DrawTextA would read the text in the font's character set, not in the process's code page.
void DrawLine(HDC dc, const std::string& text, RECT& r) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);
}

void Fill(HDC dc, const RECT& r, TColor color) {
    SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
}

TSystemColors SystemColors() {
    return {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW),    GetSysColor(COLOR_WINDOWTEXT),
            GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
}

void SetEdge(HWND control, bool edge) {
    const LONG style = GetWindowLongA(control, GWL_EXSTYLE);
    const LONG wanted = edge ? style | WS_EX_CLIENTEDGE : style & ~WS_EX_CLIENTEDGE;
    if (wanted == style) return;
    SetWindowLongA(control, GWL_EXSTYLE, wanted);
    SetWindowPos(control, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

class FindPeer : public TFindPeer {
public:
    explicit FindPeer(TFindWindow& model);
    ~FindPeer() override;
    void Shown(TFindWindow&) override;
    void Hidden(TFindWindow&) override { ShowWindow(FWindow.Get(), SW_HIDE); }
    void Changed(TFindWindow&) override;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
    void CreateChildren();
    void OnSize();
    void OnActivate(WPARAM wp);
    void OnCommand(WPARAM wp);
    LRESULT OnNotify(const NMHDR& n);
    void OnDrawItem(const DRAWITEMSTRUCT& d);
    LRESULT OnColorStatic(HDC dc, HWND control);
    LRESULT OnColorEdit(HDC dc, HWND control);
    void OnEraseBackground(HDC dc);
    void OnSettingChange(WPARAM wp, LPARAM lp);
    void OnDpiChanged(WPARAM wp, LPARAM lp);
    void ApplyColors();  // reads the setting and paints with it
    // Takes the font, line and row heights of 'dpi'; the caller lays the children out again.
    void SetDpi(int dpi);
    void RemeasureRows();
    int Scaled(int length) const { return platform::ScaleForDpi(length, FDpi); }
    int RowHeight() const;
    bool OnEditKey(WPARAM key);

    TFindWindow& FModel;
    platform::win32::AlphaCanvas FCanvas;  // the rows' site icons
    ScopedWindow FWindow;  // its children go with it
    HWND FEdit = nullptr;
    HWND FList = nullptr;
    HWND FHint = nullptr;
    WNDPROC FEditDefault = nullptr;
    int FDpi = 0;  // the DPI the window is laid out at; none before the first SetDpi
    HFONT FFont = nullptr;  // the system's, cached by the font module
    int FLineHeight = 16;
    int FPictureSide = 16;  // the rows' pictures, at the window's DPI
    RECT FEditBox{};  // the query box; flat, the edit control sits inside it with room around
    TFindColors FColors{};
    ScopedBrush FBackgroundBrush, FEditBrush, FRowsBrush;
    bool FSyncing = false;  // the list's own notifications while the model's state is copied in
    bool FHintAbove = false;  // the hint line stands above the rows (the most used) rather than on the empty list
};

FindPeer* PeerOf(HWND hwnd) { return reinterpret_cast<FindPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

FindPeer::FindPeer(TFindWindow& model) : FModel(model) {
    WNDCLASSA wc{};
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!GetClassInfoA(instance, kFindClass, &wc)) {
        wc.lpfnWndProc = &FindPeer::Proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kFindClass;
        RegisterClassA(&wc);
    }
    FWindow = ScopedWindow(CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kFindClass, kCaption,
                                           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, 600, 420,
                                           nullptr, nullptr, instance, nullptr));
    if (!FWindow) return;
    SetWindowLongPtrA(FWindow.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    CreateChildren();
}

FindPeer::~FindPeer() {
    if (!FWindow) return;
    // No message of the destruction reaches the model, which is going too.
    SetWindowLongPtrA(FEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FEditDefault));
    SetWindowLongPtrA(FWindow.Get(), GWLP_USERDATA, 0);
}

void FindPeer::SetDpi(int dpi) {
    FDpi = dpi;
    FFont = MessageFont(dpi);
    FPictureSide = MenuPictureSize(dpi);
    HWND w = FWindow.Get();
    if (const platform::win32::ScopedWindowDc dc = platform::win32::GetWindowDc(w)) {
        auto selected = platform::win32::Select(dc.Get().dc, FFont);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc.Get().dc, &tm);
        FLineHeight = tm.tmHeight;
    }
    for (HWND c : {FEdit, FList, FHint})
        if (c) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
}

// Two lines, the caption and then the folder path and the host, and room for the picture.
int FindPeer::RowHeight() const {
    return std::max(2 * FLineHeight + Scaled(kRowPadding), FPictureSide + Scaled(2));
}

void FindPeer::CreateChildren() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND w = FWindow.Get();
    SetDpi(platform::SystemDpi());  // where the window is made; opening moves it to its monitor's
    const auto font = reinterpret_cast<WPARAM>(FFont);
    FEdit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
                            0, 0, w, reinterpret_cast<HMENU>(kEditId), instance, nullptr);
    // Owner data: the list holds a count, never the rows; owner drawn: each row is painted from
    // the model when it is in view. The row height is asked for (WM_MEASUREITEM) at creation.
    FList = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED |
                                LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                            0, 0, 0, 0, w, reinterpret_cast<HMENU>(kListId), instance, nullptr);
    FHint = CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, w,
                            reinterpret_cast<HMENU>(kHintId), instance, nullptr);
    for (HWND c : {FEdit, FList, FHint}) SendMessageA(c, WM_SETFONT, font, 0);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    SendMessageA(FList, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    SendMessageA(FList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    SetWindowLongPtrA(FEdit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    FEditDefault = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(FEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FindPeer::EditProc)));
    ApplyColors();  // which lays the children out too: the window's first size came before them
}

void FindPeer::Shown(TFindWindow&) {
    HWND w = FWindow.Get();
    const TFindPlace place = FindWindowPlace();
    const TFindBounds& b = place.bounds;
    SetWindowTextA(FEdit, "");  // the model starts empty
    // Laid out at the new monitor's DPI before it goes there, so that the move's own DPI change
    // finds nothing left to do and keeps these bounds.
    if (place.dpi != FDpi) {
        SetDpi(place.dpi);
        RemeasureRows();
    }
    SetWindowPos(w, HWND_TOPMOST, b.left, b.top, b.width, b.height, SWP_SHOWWINDOW);
    SetForegroundWindow(w);
    SetFocus(FEdit);
    Changed(FModel);
}

void FindPeer::Changed(TFindWindow&) {
    FSyncing = true;
    // Setting the count redraws the scroll bar, which Wine does slowly: only when it changes.
    if (SendMessageA(FList, LVM_GETITEMCOUNT, 0, 0) != FModel.RowCount())
        SendMessageA(FList, LVM_SETITEMCOUNT, static_cast<WPARAM>(FModel.RowCount()), 0);
    const int selected = FModel.Selected();
    if (selected >= 0) {
        LVITEMA state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(FList, LVM_SETITEMSTATE, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&state));
        SendMessageA(FList, LVM_ENSUREVISIBLE, static_cast<WPARAM>(selected), FALSE);
    }
    FSyncing = false;
    InvalidateRect(FList, nullptr, TRUE);
    const bool blank = ascii::TrimBlanks(FModel.Query()).empty();
    if (blank) SetWindowTextA(FHint, FModel.EmptyText().c_str());
    ShowWindow(FHint, blank ? SW_SHOWNA : SW_HIDE);
    if (const bool above = blank && FModel.RowCount() > 0; above != FHintAbove) {
        FHintAbove = above;
        OnSize();
    }
}

LRESULT CALLBACK FindPeer::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    FindPeer* self = PeerOf(hwnd);
    if (msg == WM_MEASUREITEM && self) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = static_cast<UINT>(self->RowHeight());
        return TRUE;
    }
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    LRESULT result = 0;
    Guarded([&] { result = self->Dispatch(msg, wp, lp); });
    return result;
}

LRESULT FindPeer::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SIZE: OnSize(); return 0;
    case WM_ACTIVATE: OnActivate(wp); return 0;
    case WM_CLOSE: FModel.Close(); return 0;
    case WM_COMMAND: OnCommand(wp); return 0;
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lp));
    case WM_DRAWITEM: OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp)); return TRUE;
    case WM_CTLCOLORSTATIC: return OnColorStatic(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_CTLCOLOREDIT: return OnColorEdit(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_ERASEBKGND: OnEraseBackground(reinterpret_cast<HDC>(wp)); return TRUE;
    case WM_SETTINGCHANGE: OnSettingChange(wp, lp); return 0;
    case platform::win32::kWmDpiChanged: OnDpiChanged(wp, lp); return 0;
    case WM_SYSCOLORCHANGE:
        SendMessageA(FList, WM_SYSCOLORCHANGE, 0, 0);  // common controls learn it from their parent
        ApplyColors();
        return 0;
    default: return DefWindowProcA(FWindow.Get(), msg, wp, lp);
    }
}

void FindPeer::OnSize() {
    RECT c;
    GetClientRect(FWindow.Get(), &c);
    const int margin = Scaled(kMargin);
    const int width = c.right - 2 * margin;
    const int editHeight = FLineHeight + Scaled(kEditPadding);
    const int hintTop = margin + editHeight + margin;
    const int listTop = FHintAbove ? hintTop + FLineHeight + Scaled(6) : hintTop;
    FEditBox = {margin, margin, margin + width, margin + editHeight};
    if (FColors.edges) {
        MoveWindow(FEdit, margin, margin, width, editHeight, TRUE);
    } else {
        // Without an edge the text would touch the box's top and left: centred, with a margin.
        const int inset = (editHeight - FLineHeight) / 2;
        MoveWindow(FEdit, margin + 2 * inset, margin + inset, width - 4 * inset, FLineHeight, TRUE);
    }
    InvalidateRect(FWindow.Get(), &FEditBox, TRUE);
    MoveWindow(FList, margin, listTop, width, c.bottom - listTop - margin, TRUE);
    const int hintInset = Scaled(kHintInset);
    MoveWindow(FHint, margin + hintInset, FHintAbove ? hintTop + Scaled(2) : listTop + hintInset,
               width - 2 * hintInset, FLineHeight + Scaled(2), TRUE);
    SetWindowPos(FHint, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RECT list;
    GetClientRect(FList, &list);
    SendMessageA(FList, LVM_SETCOLUMNWIDTH, 0, list.right);
    FModel.PageRows = static_cast<int>(SendMessageA(FList, LVM_GETCOUNTPERPAGE, 0, 0));
}

void FindPeer::OnActivate(WPARAM wp) {
    if (LOWORD(wp) == WA_INACTIVE) FModel.Deactivated();
    else SetFocus(FEdit);
}

void FindPeer::OnCommand(WPARAM wp) {
    if (LOWORD(wp) != kEditId || HIWORD(wp) != EN_CHANGE || !FModel.IsOpen()) return;
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(FEdit)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(FEdit, text.data(), static_cast<int>(text.size()))));
    FModel.SetQuery(std::move(text));
}

LRESULT FindPeer::OnNotify(const NMHDR& n) {
    if (n.idFrom != kListId) return 0;
    switch (n.code) {
    case NM_DBLCLK: FModel.Choose(reinterpret_cast<const NMITEMACTIVATE&>(n).iItem); return 0;
    case NM_SETFOCUS: SetFocus(FEdit); return 0;  // typing always goes to the query
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(n);
        if (!FSyncing && change.iItem >= 0 && (change.uNewState & LVIS_SELECTED)) FModel.Select(change.iItem);
        return 0;
    }
    default: return 0;
    }
}

void FindPeer::OnDrawItem(const DRAWITEMSTRUCT& d) {
    if (d.CtlID != kListId) return;
    const TFindRow row = FModel.Row(static_cast<int>(d.itemID));
    const bool selected = static_cast<int>(d.itemID) == FModel.Selected();
    HDC dc = d.hDC;
    RECT r = d.rcItem;
    Fill(dc, r, selected ? FColors.selection : FColors.rows);
    DrawItemPicture(dc, {FModel.Images, FModel.SiteIcons, &FCanvas, FPictureSide}, row.image, r.left + Scaled(kPictureLeft),
                    r.top, r.bottom);
    SetBkMode(dc, TRANSPARENT);
    const int textLeft = Scaled(kPictureLeft) + FPictureSide + Scaled(kPictureGap);
    RECT text{r.left + textLeft, r.top + Scaled(2), r.right - Scaled(4), r.top + Scaled(2) + FLineHeight};
    SetTextColor(dc, selected ? FColors.selectionText : FColors.text);
    DrawLine(dc, row.caption, text);
    std::string where = row.path;
    if (!row.host.empty()) where += (where.empty() ? "" : kFindRowSeparator) + row.host;
    OffsetRect(&text, 0, FLineHeight + Scaled(2));
    SetTextColor(dc, selected ? FColors.selectionText : FColors.hint);
    DrawLine(dc, where, text);
}

LRESULT FindPeer::OnColorStatic(HDC dc, HWND control) {
    if (control != FHint) return DefWindowProcA(FWindow.Get(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                reinterpret_cast<LPARAM>(control));
    SetTextColor(dc, FColors.hint);
    SetBkColor(dc, FColors.rows);
    return reinterpret_cast<LRESULT>(FRowsBrush.Get());
}

LRESULT FindPeer::OnColorEdit(HDC dc, HWND control) {
    if (control != FEdit) return DefWindowProcA(FWindow.Get(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                reinterpret_cast<LPARAM>(control));
    SetTextColor(dc, FColors.editText);
    SetBkColor(dc, FColors.edit);
    return reinterpret_cast<LRESULT>(FEditBrush.Get());
}

void FindPeer::OnEraseBackground(HDC dc) {
    RECT c;
    GetClientRect(FWindow.Get(), &c);
    FillRect(dc, &c, FBackgroundBrush.Get());
    if (!FColors.edges) FillRect(dc, &FEditBox, FEditBrush.Get());
}

void FindPeer::OnSettingChange(WPARAM wp, LPARAM lp) {
    // "ImmersiveColorSet": the apps' light or dark setting (or the accent) changed.
    const auto* area = reinterpret_cast<const char*>(lp);
    if (wp == SPI_SETHIGHCONTRAST || (area && lstrcmpiA(area, "ImmersiveColorSet") == 0)) ApplyColors();
}

// Moved to a monitor of another scale, or the scale changed: the system's suggested place keeps
// the window where it was in proportion; everything in it is laid out again at the new DPI.
void FindPeer::OnDpiChanged(WPARAM wp, LPARAM lp) {
    const int dpi = LOWORD(wp);
    if (dpi <= 0 || dpi == FDpi) return;  // laid out there already (Shown)
    SetDpi(dpi);
    const RECT& r = *reinterpret_cast<const RECT*>(lp);
    SetWindowPos(FWindow.Get(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RemeasureRows();
    OnSize();
    RedrawWindow(FWindow.Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// A list of fixed-height owner-drawn rows asks their height when it is made, and again when it
// is moved: a move of no distance makes it ask now.
void FindPeer::RemeasureRows() {
    WINDOWPOS pos{};
    pos.hwnd = FList;
    RECT r;
    GetWindowRect(FList, &r);
    MapWindowPoints(nullptr, FWindow.Get(), reinterpret_cast<POINT*>(&r), 2);
    pos.x = r.left;
    pos.y = r.top;
    pos.cx = r.right - r.left;
    pos.cy = r.bottom - r.top;
    pos.flags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOOWNERZORDER;
    SendMessageA(FList, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void FindPeer::ApplyColors() {
    FColors = FindColors(ReadColorMode(), SystemColors());
    FBackgroundBrush = ScopedBrush(CreateSolidBrush(FColors.background));
    FEditBrush = ScopedBrush(CreateSolidBrush(FColors.edit));
    FRowsBrush = ScopedBrush(CreateSolidBrush(FColors.rows));
    HWND w = FWindow.Get();
    SetDarkTitleBar(w, FColors.darkTitleBar);
    SetEdge(FEdit, FColors.edges);
    SetEdge(FList, FColors.edges);
    SendMessageA(FList, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(FColors.rows));
    OnSize();
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool FindPeer::OnEditKey(WPARAM key) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    return FModel.KeyDown(static_cast<int>(key), ctrl);
}

LRESULT CALLBACK FindPeer::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    FindPeer* self = PeerOf(hwnd);
    if (msg == WM_KEYDOWN) {
        bool handled = false;
        Guarded([&] { handled = self->OnEditKey(wp); });
        if (handled) return 0;
    }
    // The keys the model took would beep in a one-line edit box.
    if (msg == WM_CHAR && (wp == '\r' || wp == 27)) return 0;
    return CallWindowProcA(self->FEditDefault, hwnd, msg, wp, lp);
}
}  // namespace
}  // namespace framework::win32

namespace framework {
TFindPlace FindWindowPlace() {
    POINT pointer{};
    GetCursorPos(&pointer);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &mi);
    const int dpi = platform::DpiAt(pointer.x, pointer.y);
    const RECT& r = mi.rcWork;
    return {FindWindowBounds(dpi, {r.left, r.top, r.right - r.left, r.bottom - r.top}), dpi};
}

void AttachFindPeer(TFindWindow& window) {
    InitGui();
    window.SetPeer(std::make_unique<win32::FindPeer>(window));
}
}  // namespace framework
