// What the Wine menu benchmarks drive and watch the menus with: a key typed, and how many menu
// levels are on screen.
#pragma once
#include <windows.h>

#include <string>

inline void Key(WORD vk) {
    keybd_event(static_cast<BYTE>(vk), 0, 0, 0);
    keybd_event(static_cast<BYTE>(vk), 0, KEYEVENTF_KEYUP, 0);
}

inline BOOL CALLBACK CountShownMenu(HWND h, LPARAM out) {
    char cls[16] = {};
    GetClassNameA(h, cls, sizeof cls);
    // Shown: visible, and painted (no part of it waits for a paint any more).
    if (std::string(cls) == "#32768" && IsWindowVisible(h) && !GetUpdateRect(h, nullptr, FALSE))
        ++*reinterpret_cast<int*>(out);
    return TRUE;
}
inline int ShownLevels() {
    int n = 0;
    EnumWindows(CountShownMenu, reinterpret_cast<LPARAM>(&n));
    return n;
}
