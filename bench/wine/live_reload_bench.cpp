// The live reload under Wine: (1) the tray menu's first level from the right-button release
// while a 20,000-bookmark Chrome profile is read again and again; (2) a link appended to a
// 100,000-link Chrome "Bookmarks" file, from the rename to the new tree in the menu, less the
// quiet second; (3) Close while that file is read again: the wait for the worker, at points
// through the read.
#include <windows.h>

#include "bench_clock.h"
#include "menu_levels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "controls/LiveReader.h"
#include "controls/antTaskbarIcon.h"
#include "framework/Application.h"
#include "framework/Menus.h"

namespace {
constexpr int kMenuRuns = 25;
constexpr int kAppendRuns = 9;
constexpr int kStopRuns = 15;
constexpr double kQuietMs = 1000;

// A "Bookmarks" file of 'links' links in folders of 1,000, plus 'extra' more at the end.
std::string ChromeFile(int links, int extra) {
    std::string folders;
    for (int f = 0; f * 1000 < links; ++f) {
        if (f) folders += ',';
        folders += "{\"type\":\"folder\",\"name\":\"Folder " + std::to_string(f) + "\",\"children\":[";
        for (int i = f * 1000; i < std::min(links, (f + 1) * 1000); ++i) {
            if (i > f * 1000) folders += ',';
            folders += "{\"type\":\"url\",\"name\":\"Bookmark number " + std::to_string(i) +
                       "\",\"url\":\"http://bookmark.example/" + std::to_string(i) + "\"}";
        }
        folders += "]}";
    }
    for (int e = 0; e < extra; ++e)
        folders += ",{\"type\":\"url\",\"name\":\"Appended " + std::to_string(e) +
                   "\",\"url\":\"http://appended.example/" + std::to_string(e) + "\"}";
    return "{\"roots\":{\"bookmark_bar\":{\"type\":\"folder\",\"name\":\"Bookmarks bar\",\"children\":[" + folders +
           "]},\"other\":{\"type\":\"folder\",\"name\":\"Other\",\"children\":[]},"
           "\"synced\":{\"type\":\"folder\",\"name\":\"Mobile\",\"children\":[]}},\"version\":1}";
}

// Written beside the file, then renamed over it, as the browser does.
void Replace(const std::string& path, const std::string& data) {
    const std::string tmp = path + ".tmp";
    HANDLE h = CreateFileA(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(h);
    MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string gProfile;  // the Chrome profile folder
void UseChrome(const std::string& root) {
    HKEY key;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                    nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExA(key, "Local AppData", 0, REG_SZ, reinterpret_cast<const BYTE*>(root.c_str()),
                   static_cast<DWORD>(root.size() + 1));
    RegSetValueExA(key, "Favorites", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegCloseKey(key);
    for (const char* part : {"\\Google", "\\Google\\Chrome", "\\Google\\Chrome\\User Data",
                             "\\Google\\Chrome\\User Data\\Default"})
        CreateDirectoryA((root + part).c_str(), nullptr);
    gProfile = root + "\\Google\\Chrome\\User Data\\Default";
}

// Pumps messages until 'done' holds.
template <class Done>
void PumpUntil(Done done) {
    MSG msg;
    while (!done()) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
}

// ---- (1) the menu while reloads run ----
volatile double gReleased = 0;
volatile LONG gRunning = 1, gSeen = 0;
std::vector<double> gOpen;
DWORD WINAPI WatchMenu(void*) {
    while (gRunning) {
        if (!gSeen && ShownLevels() == 1) {
            gOpen.push_back(Now() - gReleased);
            gSeen = 1;
            keybd_event(VK_ESCAPE, 0, 0, 0);
            keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
        }
        Sleep(0);
    }
    return 0;
}
// Keeps the profile changing, so that a reload is always waiting or running.
DWORD WINAPI KeepChanging(void*) {
    for (int n = 1; gRunning; ++n) {
        Replace(gProfile + "\\Bookmarks", ChromeFile(20000, n % 2));
        Sleep(1200);
    }
    return 0;
}
}  // namespace

// With the argument "close", part (3) alone.
int main(int argc, char** argv) {
    const bool closeOnly = argc > 1 && std::string(argv[1]) == "close";
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // each figure as soon as it is measured
    Application->Title = "Quorvel";
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string root = std::string(temp) + "quorvel-live-bench";
    CreateDirectoryA(root.c_str(), nullptr);
    UseChrome(root);

    if (!closeOnly) {
        Replace(gProfile + "\\Bookmarks", ChromeFile(20000, 0));
        TForm1 form(nullptr);
        Form1 = &form;
        form.Bookmarks1->Reload();
        form.StartLiveReload();
        form.antTaskbarIcon1->SetEnabled(true);
        HWND tray = reinterpret_cast<HWND>(form.antTaskbarIcon1->WindowHandle());
        HANDLE watcher = CreateThread(nullptr, 0, WatchMenu, nullptr, 0, nullptr);
        HANDLE writer = CreateThread(nullptr, 0, KeepChanging, nullptr, 0, nullptr);
        SetCursorPos(40, 40);
        int swaps = 0;
        const TMenuItem* top = form.Existing1->Items(0);
        for (int run = 0; run < kMenuRuns; ++run) {
            PumpUntil([] { return ShownLevels() == 0; });
            const double pause = Now() + 300;  // reloads finish and swap in between
            PumpUntil([&] { return Now() > pause; });
            if (form.Existing1->Items(0) != top) ++swaps, top = form.Existing1->Items(0);
            gSeen = 0;
            gReleased = Now();
            SendMessageA(tray, WM_USER + 1, 0, WM_RBUTTONUP);  // returns once the menu has closed
        }
        gRunning = 0;
        WaitForSingleObject(watcher, INFINITE);
        WaitForSingleObject(writer, INFINITE);
        std::printf("20,000 bookmarks reloading live, %d runs, %d trees taken over meanwhile\n", kMenuRuns, swaps);
        std::printf("right-button release to first level shown: median %.1f ms (min %.1f, max %.1f)\n",
                    Median(gOpen), *std::min_element(gOpen.begin(), gOpen.end()),
                    *std::max_element(gOpen.begin(), gOpen.end()));
        Form1 = nullptr;
    }

    if (!closeOnly) {
        Replace(gProfile + "\\Bookmarks", ChromeFile(100000, 0));
        TForm1 form(nullptr);
        Form1 = &form;
        form.Bookmarks1->Reload();
        form.StartLiveReload();
        Sleep(200);  // the worker arms its watches
        std::vector<double> shown;
        for (int run = 1; run <= kAppendRuns; ++run) {
            const TMenuItem* top = form.Existing1->Items(0);
            const std::string data = ChromeFile(100000, run);
            const double renamed = Now();
            Replace(gProfile + "\\Bookmarks", data);
            PumpUntil([&] { return form.Existing1->Items(0) != top; });
            shown.push_back(Now() - renamed - kQuietMs);
        }
        std::printf("100,000-link \"Bookmarks\", a link appended: shown %.0f ms after the quiet second (median of %d; "
                    "min %.0f, max %.0f)\n",
                    Median(shown), kAppendRuns, *std::min_element(shown.begin(), shown.end()),
                    *std::max_element(shown.begin(), shown.end()));
        Form1 = nullptr;
    }

    {
        std::vector<double> joins;
        for (int run = 0; run < kStopRuns; ++run) {
            Replace(gProfile + "\\Bookmarks", ChromeFile(10, 0));  // a quick start-up load
            TForm1 form(nullptr);
            Form1 = &form;
            form.Bookmarks1->Reload();
            form.LiveQuiet = std::chrono::milliseconds(10);
            form.StartLiveReload();
            Sleep(200);
            const unsigned reads = form.LiveReader->Reads();
            Replace(gProfile + "\\Bookmarks", ChromeFile(100000, run % 2));
            PumpUntil([&] { return form.LiveReader->Reads() != reads; });
            Sleep(static_cast<DWORD>(run * 40));  // from the read's start to well past its end
            const double stop = Now();
            form.LiveReader.reset();
            joins.push_back(Now() - stop);
            Form1 = nullptr;
        }
        std::printf("Close during a live read of 100,000 links, %d points through the read: the worker joined in "
                    "median %.1f ms, worst %.1f ms\n",
                    kStopRuns, Median(joins), *std::max_element(joins.begin(), joins.end()));
    }
    return 0;
}
