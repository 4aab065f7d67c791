// The one-choice dialog as a real Windows dialog: the dialog manager gives it the keyboard
// handling (Tab, arrow keys within the choices, Enter, Escape) and its modal loop. Its layout,
// given at 96 DPI, is scaled to the DPI of the monitor it opens on.
#include <windows.h>

#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/gui.h"
#include "platform/win32/dpi_calls.h"
#include "platform/win32/scoped_handle.h"

namespace platform {
namespace {
enum : int { kFirstChoiceId = 100, kGroupId = 99 };

struct DialogState {
    ChoiceDialog* d;
    win32::ScopedFont font;
    int dpi = kBaseDpi;
};

// Each edge scaled from its 96-DPI place, so that places that meet still meet.
RECT Scaled(const DialogRect& r, int dpi) {
    return {ScaleForDpi(r.left, dpi), ScaleForDpi(r.top, dpi), ScaleForDpi(r.left + r.width, dpi),
            ScaleForDpi(r.top + r.height, dpi)};
}

HWND AddChild(HWND dlg, const char* cls, const std::string& text, DWORD style, const DialogRect& place, int id,
              HFONT font, int dpi) {
    const RECT r = Scaled(place, dpi);
    HWND h = CreateWindowExA(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleA(nullptr), nullptr);
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return h;
}

void Layout(HWND dlg, DialogState& st) {
    ChoiceDialog& d = *st.d;
    SetWindowTextA(dlg, d.caption.c_str());
    // Centred on the primary monitor, at its DPI.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int dpi = st.dpi = DpiAt(screenWidth / 2, screenHeight / 2);
    int height = -MulDiv(d.fontSize, dpi, 72);
    st.font = win32::ScopedFont(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                            DEFAULT_PITCH | FF_DONTCARE, win32::ScalableFace(d.fontName, dpi)));

    // Tab order: the button first, so it has the focus when the dialog opens.
    HWND ok = AddChild(dlg, "BUTTON", d.buttonCaption, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, d.button, IDOK,
                       st.font.Get(), dpi);
    AddChild(dlg, "BUTTON", d.groupCaption, BS_GROUPBOX | WS_GROUP, d.group, kGroupId, st.font.Get(), dpi);
    const int rowHeight = 17, inset = 8, firstRow = 14;
    int rows = static_cast<int>(d.items.size());
    int spacing = rows > 0 ? (d.group.height - firstRow - 4) / rows : 0;
    for (int i = 0; i < rows; ++i) {
        DialogRect r{d.group.left + inset, d.group.top + firstRow + i * spacing, d.group.width - 2 * inset, rowHeight};
        DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        AddChild(dlg, "BUTTON", d.items[static_cast<size_t>(i)], style, r, kFirstChoiceId + i, st.font.Get(), dpi);
    }
    if (d.itemIndex >= 0 && d.itemIndex < rows)
        CheckRadioButton(dlg, kFirstChoiceId, kFirstChoiceId + rows - 1, kFirstChoiceId + d.itemIndex);

    const SIZE size = win32::WindowSizeForClient(ScaleForDpi(d.clientWidth, dpi), ScaleForDpi(d.clientHeight, dpi),
                                                 static_cast<DWORD>(GetWindowLongA(dlg, GWL_STYLE)),
                                                 static_cast<DWORD>(GetWindowLongA(dlg, GWL_EXSTYLE)), dpi);
    SetWindowPos(dlg, HWND_TOP, (screenWidth - size.cx) / 2, (screenHeight - size.cy) / 2, size.cx, size.cy, 0);
    SetFocus(ok);
}

void ReadChoice(HWND dlg, ChoiceDialog& d) {
    for (int i = 0; i < static_cast<int>(d.items.size()); ++i)
        if (IsDlgButtonChecked(dlg, kFirstChoiceId + i) == BST_CHECKED) d.itemIndex = i;
}

INT_PTR CALLBACK ChoiceProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    auto* st = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        Layout(dlg, *reinterpret_cast<DialogState*>(lp));
        return FALSE;  // the focus has been set
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            ReadChoice(dlg, *st->d);
            EndDialog(dlg, LOWORD(wp) == IDOK ? IdOk : IdCancel);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
}  // namespace

int ShowChoiceDialog(ChoiceDialog& dialog) {
    // An empty template; the controls are placed in pixels once the window exists.
    struct alignas(4) Template {
        DLGTEMPLATE t;
        WORD menu, cls, title;
    } tpl{};
    tpl.t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    tpl.t.dwExtendedStyle = WS_EX_TOOLWINDOW;
    DialogState st{&dialog, {}};
    INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &tpl.t, nullptr, ChoiceProc,
                                             reinterpret_cast<LPARAM>(&st));
    return result == IdOk ? IdOk : IdCancel;
}
}  // namespace platform
