// The close dialog as a real window under Wine: layout, first focus, and how it ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/close.h"
#include "platform/dialogs.h"
#include "platform/gui.h"

namespace {
std::function<void(HWND)> gInDialog;
void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND dlg = FindWindowA(nullptr, "Close Quorvel");
    if (!dlg) {
        SetTimer(nullptr, 0, 50, OnTimer);
        return;
    }
    gInDialog(dlg);
}

HWND ChildWithText(HWND dlg, const char* text) { return FindWindowExA(dlg, nullptr, "Button", text); }

struct Outcome { const char* what; std::function<void(HWND)> act; int result; bool clear; };


TEST(CloseDialogWindow, LayoutFocusAndEndings) {
    const Outcome outcomes[] = {
        {"Enter on the focused OK", [](HWND) { keybd_event(VK_RETURN, 0, 0, 0); keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0); },
         mrOk, false},
        {"choose Clear, then OK", [](HWND d) {
             SendMessageA(ChildWithText(d, "Clear from System Tray"), BM_CLICK, 0, 0);
             SendMessageA(ChildWithText(d, "&OK"), BM_CLICK, 0, 0);
         }, mrOk, true},
        {"choose Clear, then the title-bar close", [](HWND d) {
             SendMessageA(ChildWithText(d, "Clear from System Tray"), BM_CLICK, 0, 0);
             PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
         }, mrCancel, true},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.what);
        bool seen = false;
        gInDialog = [&](HWND dlg) {
            seen = true;
            RECT rc;
            GetClientRect(dlg, &rc);
            EXPECT_EQ(rc.right, 207);
            EXPECT_EQ(rc.bottom, 92);
            EXPECT_TRUE(GetWindowLongA(dlg, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
            EXPECT_EQ(GetFocus(), ChildWithText(dlg, "&OK"));
            EXPECT_NE(FindWindowExA(dlg, nullptr, "Button", " Action "), nullptr);
            EXPECT_EQ(SendMessageA(ChildWithText(dlg, "Return to System Tray"), BM_GETCHECK, 0, 0), BST_CHECKED);
            RECT wr;
            GetWindowRect(dlg, &wr);
            EXPECT_NEAR((wr.left + wr.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
            o.act(dlg);
        };
        SetTimer(nullptr, 0, 100, OnTimer);
        TCloseForm form(nullptr);
        EXPECT_EQ(form.ShowModal(), o.result);
        EXPECT_EQ(form.ClearFromTray(), o.clear);
        EXPECT_TRUE(seen);
    }
}
}  // namespace
