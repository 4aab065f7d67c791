// Time from the tray icon's right-button release to the tray menu on screen, and from the key
// that opens a 5,000-entry "Existing &Bookmarks" to that level on screen, with 20,000 bookmarks.
#include <windows.h>

#include "bench_clock.h"
#include "menu_levels.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/booktray.h"
#include "controls/antTaskbarIcon.h"
#include "framework/Application.h"
#include "bookmarks/BookmarkTree.h"
#include "controls/Bookmarks.h"
#include "framework/Menus.h"

namespace {
constexpr int kRuns = 25;
constexpr int kTopEntries = 5000;       // directly in "Existing &Bookmarks"
constexpr int kFolders = 40;            // among them, holding the rest of the 20,000
constexpr int kBookmarks = 20000;

volatile double gReleased = 0, gKeyPressed = 0;
volatile int gLevelsShown = 0;
std::vector<double> gFirstLevel, gSubmenu;

// Watches from another thread, so that nothing is added to the menu's own message handling.
volatile LONG gRunning = 1;
DWORD WINAPI Watch(void*) {
    while (gRunning) {
        if (gLevelsShown == 0 && ShownLevels() == 1) {
            gFirstLevel.push_back(Now() - gReleased);
            gLevelsShown = 1;
            gKeyPressed = Now();
            Key('B');
        } else if (gLevelsShown == 1 && ShownLevels() == 2) {
            gSubmenu.push_back(Now() - gKeyPressed);
            gLevelsShown = 2;
            Key(VK_ESCAPE);
            Key(VK_ESCAPE);
        }
        Sleep(0);
    }
    return 0;
}

TBookmarkNode* Link(TBookmarkTree& tree, int n) {
    TBookmarkNode* item = tree.New("Bookmark number " + std::to_string(n), "http://bookmark.example/" + std::to_string(n));
    item->Picture = 5;
    return item;
}

}  // namespace

int main() {
    Application->Title = "Quorvel";
    TForm1 form(nullptr);
    Form1 = &form;

    // The tree as a read leaves it; the menu makes each level from it as it opens.
    TBookmarkTree tree;
    int made = 0;
    int perFolder = (kBookmarks - (kTopEntries - kFolders)) / kFolders;
    for (int i = 0; i < kTopEntries; ++i) {
        if (i % (kTopEntries / kFolders) == 0 && made < kBookmarks) {
            TBookmarkNode* folder = tree.New("Folder " + std::to_string(i));
            folder->Picture = 4;
            for (int k = 0; k < perFolder; ++k) folder->Add(Link(tree, made++));
            tree.Root().Add(folder);
        } else {
            tree.Root().Add(Link(tree, made++));
        }
    }
    form.Bookmarks1->Adopt(std::move(tree), {});

    HANDLE watcher = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr);
    form.antTaskbarIcon1->SetEnabled(true);  // as the load sequence leaves it
    HWND tray = reinterpret_cast<HWND>(form.antTaskbarIcon1->WindowHandle());
    SetCursorPos(40, 40);
    for (int run = 0; run < kRuns; ++run) {
        while (ShownLevels() != 0) Sleep(1);  // the last menu has gone
        gLevelsShown = 0;
        gReleased = Now();
        // What the shell sends when the right button is released over the icon.
        SendMessageA(tray, WM_USER + 1, 0, WM_RBUTTONUP);  // returns once the menu has closed
    }
    gRunning = 0;
    WaitForSingleObject(watcher, INFINITE);
    if (gFirstLevel.size() != kRuns || gSubmenu.size() != kRuns) {
        std::printf("menus were not seen opening (%zu, %zu)\n", gFirstLevel.size(), gSubmenu.size());
        return 1;
    }
    std::printf("%d bookmarks, %d entries in \"Existing &Bookmarks\", %d runs\n", made, form.Existing1->Count(), kRuns);
    std::printf("right-button release to first level shown: median %.1f ms (min %.1f, max %.1f)\n",
                Median(gFirstLevel), *std::min_element(gFirstLevel.begin(), gFirstLevel.end()),
                *std::max_element(gFirstLevel.begin(), gFirstLevel.end()));
    std::printf("key to the 5,000-entry level shown: median %.1f ms (min %.1f, max %.1f)\n", Median(gSubmenu),
                *std::min_element(gSubmenu.begin(), gSubmenu.end()), *std::max_element(gSubmenu.begin(), gSubmenu.end()));
    Form1 = nullptr;
    return 0;
}
