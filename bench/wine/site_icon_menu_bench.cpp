// Time from the key that opens a submenu of 500 links to that level on screen, every link with a
// site icon of its own against the same links with the list picture; and the process's GDI
// objects before, while and after ten nested levels of 1,000 links with icons are on screen.
#include <windows.h>

#include "bench_clock.h"
#include "menu_levels.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "controls/antTaskbarIcon.h"
#include "framework/Application.h"
#include "bookmarks/BookmarkTree.h"
#include "framework/Menus.h"
#include "platform/SiteIconTable.h"
#include "framework/win32/item_picture.h"
#include "platform/win32/picture_draw.h"
#include "png_writer.h"

namespace {
constexpr int kRounds = 21;
constexpr int kLinks = 500;       // in each timed submenu, and distinct icons
constexpr int kDeepLevels = 10;   // nested, each with...
constexpr int kDeepLinks = 1000;  // ...this many links with icons
constexpr int kListPicture = 5;

// What the system says the process holds, and, since that may be unsupported, what is left of
// the GDI handle table: objects made until one fails, then all deleted again.
struct GdiCount { DWORD reported; int free; };
GdiCount CountGdi() {
    std::vector<HRGN> made;
    while (made.size() < 200000) {
        HRGN r = CreateRectRgn(0, 0, 1, 1);
        if (!r) break;
        made.push_back(r);
    }
    for (HRGN r : made) DeleteObject(r);
    return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), static_cast<int>(made.size())};
}

// The run the main thread starts; the watcher sends its keys and takes its figures.
enum Run { kPlain, kIcons, kDeep };
volatile Run gRun = kPlain;
volatile double gKeyPressed = 0;
volatile int gState = 0;
volatile double gSample = 0;
GdiCount gWhileOpen{};

// Watches from another thread, so that nothing is added to the menu's own message handling.
volatile LONG gRunning = 1;
DWORD WINAPI Watch(void*) {
    while (gRunning) {
        const int shown = ShownLevels();
        if (gState == 0 && shown == 1) {
            gState = 1;
            Key('B');
        } else if (gState == 1 && shown == 2) {
            gState = 2;
            gKeyPressed = Now();
            Key(gRun == kPlain ? 'P' : gRun == kIcons ? 'I' : 'D');
        } else if (gState >= 2 && shown == gState + 1) {
            if (gRun == kDeep && gState - 1 < kDeepLevels) {
                gState = gState + 1;
                Key('N');
                continue;
            }
            gSample = Now() - gKeyPressed;
            if (gRun == kDeep) gWhileOpen = CountGdi();
            for (int i = 0; i < shown; ++i) Key(VK_ESCAPE);
            gState = -1;
        }
        Sleep(0);
    }
    return 0;
}

// Icon n: a 16-pixel square of its own colour with a diagonal stripe, half-transparent corners.
std::string IconPng(unsigned n) {
    return pngtest::Rgba(16, 16, [n](int x, int y) -> std::vector<unsigned> {
        const bool stripe = (x + y) % 8 < 2;
        const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
        return {stripe ? 255u : (n * 37) & 0xff, stripe ? 255u : (n * 11) & 0xff, (n * 5) & 0xff,
                corner ? 128u : 255u};
    });
}

void AddIcons(TSiteIconTable& table, const std::vector<std::string>& pngs) {
    table.Clear();
    for (const std::string& png : pngs) table.Add(png, kListPicture);
}

TBookmarkNode* Link(TBookmarkTree& tree, int n, int imageIndex) {
    TBookmarkNode* item = tree.New("Bookmark number " + std::to_string(n), "http://bookmark.example/" + std::to_string(n));
    item->Picture = imageIndex;
    return item;
}

TBookmarkNode* Folder(TBookmarkTree& tree, const char* caption) {
    TBookmarkNode* folder = tree.New(caption);
    folder->Picture = 4;
    return folder;
}

// The tree as a read leaves it, with its icons; the menu makes each level from it as it opens.
TBookmarkTree MakeTree(const std::vector<std::string>& pngs) {
    TBookmarkTree tree;
    AddIcons(tree.SiteIcons(), pngs);
    TBookmarkNode* plain = Folder(tree, "&Plain links");
    TBookmarkNode* withIcons = Folder(tree, "&Icons on links");
    for (int i = 0; i < kLinks; ++i) {
        plain->Add(Link(tree, i, kListPicture));
        withIcons->Add(Link(tree, i, kSiteIconBase + i));
    }
    TBookmarkNode* deep = Folder(tree, "&Deep levels");
    TBookmarkNode* level = deep;
    for (int l = 0; l < kDeepLevels; ++l) {
        if (l > 0) {
            TBookmarkNode* next = Folder(tree, "&Next level");
            level->Add(next);
            level = next;
        }
        for (int i = 0; i < kDeepLinks; ++i) level->Add(Link(tree, i, kSiteIconBase + (l * kDeepLinks + i) % kLinks));
    }
    tree.Root().Add(plain);
    tree.Root().Add(withIcons);
    tree.Root().Add(deep);
    return tree;
}

// The pictures alone: kLinks of them, first + step * i, drawn into a screen-compatible bitmap as
// an open menu draws them (through one canvas), in ms.
double DrawEach(framework::ItemPictures pictures, int first, int step) {
    platform::win32::AlphaCanvas canvas;
    pictures.canvas = &canvas;
    constexpr int count = kLinks;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 16, 16 * count);
    HGDIOBJ old = SelectObject(dc, target);
    const double start = Now();
    for (int i = 0; i < count; ++i) framework::DrawItemPicture(dc, pictures, first + step * i, 0, 16 * i, 16 * i + 16);
    GdiFlush();
    const double took = Now() - start;
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return took;
}

void Report(const char* what, const std::vector<double>& v) {
    std::printf("%-44s median %6.2f ms (min %.2f, max %.2f)\n", what, Median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}
void Report(const char* when, const GdiCount& c) {
    std::printf("GDI objects %-12s GetGuiResources %lu, free handle slots %d\n", when, c.reported, c.free);
}
}  // namespace

int main() {
    Application->Title = "Quorvel";
    TForm1 form(nullptr);
    Form1 = &form;

    std::vector<std::string> pngs;
    for (unsigned i = 0; i < kLinks; ++i) pngs.push_back(IconPng(i));
    form.Bookmarks1->Adopt(MakeTree(pngs), {});

    HANDLE watcher = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr);
    form.antTaskbarIcon1->SetEnabled(true);  // as the load sequence leaves it
    HWND tray = reinterpret_cast<HWND>(form.antTaskbarIcon1->WindowHandle());
    SetCursorPos(40, 40);
    auto open = [&](Run run) {
        while (ShownLevels() != 0) Sleep(1);  // the last menu has gone
        gRun = run;
        gState = 0;
        gSample = -1;
        // What the shell sends when the right button is released over the icon.
        SendMessageA(tray, WM_USER + 1, 0, WM_RBUTTONUP);  // returns once the menu has closed
        return gSample;
    };

    // Each round: without icons; with icons just loaded (decoded at this draw); with them again
    // (the pictures drawn lately are kept decoded).
    std::vector<double> without, firstDraw, again;
    bool seen = true;
    for (int round = 0; round < kRounds && seen; ++round) {
        without.push_back(open(kPlain));
        form.Bookmarks1->Adopt(MakeTree(pngs), {});  // icons just loaded
        firstDraw.push_back(open(kIcons));
        again.push_back(open(kIcons));
        seen = without.back() >= 0 && firstDraw.back() >= 0 && again.back() >= 0;
    }
    TSiteIconTable icons;
    const framework::ItemPictures pictures{form.BookMarkImageList, &icons};
    std::vector<double> drawList, drawFirst, drawAgain;
    for (int round = 0; round < kRounds; ++round) {
        drawList.push_back(DrawEach(pictures, kListPicture, 0));
        AddIcons(icons, pngs);
        drawFirst.push_back(DrawEach(pictures, kSiteIconBase, 1));
        drawAgain.push_back(DrawEach(pictures, kSiteIconBase, 1));
    }

    // Twice: what the first opening leaves made for good is not made again by the second.
    GdiCount before[2], whileOpen[2], after[2];
    double deepTime[2] = {-1, -1};
    for (int k = 0; k < 2 && seen; ++k) {
        before[k] = CountGdi();
        deepTime[k] = open(kDeep);
        whileOpen[k] = gWhileOpen;
        while (ShownLevels() != 0) Sleep(1);
        after[k] = CountGdi();
        seen = deepTime[k] >= 0;
    }
    gRunning = 0;
    WaitForSingleObject(watcher, INFINITE);
    if (!seen) {
        std::printf("menus were not seen opening\n");
        return 1;
    }

    std::printf("%d rounds; submenus of %d links, %d distinct 16-pixel PNG icons\n", kRounds, kLinks, kLinks);
    Report("key to submenu shown, list pictures:", without);
    Report("the same, site icons decoded at this draw:", firstDraw);
    Report("the same, site icons drawn before:", again);
    std::printf("difference of medians: %+.2f ms at first draw, %+.2f ms after\n", Median(firstDraw) - Median(without),
                Median(again) - Median(without));
    std::printf("%d pictures drawn one by one into a bitmap:\n", kLinks);
    Report("  the list picture:", drawList);
    Report("  site icons decoded at this draw:", drawFirst);
    Report("  site icons drawn before:", drawAgain);
    for (int k = 0; k < 2; ++k) {
        std::printf("%d nested levels of %d links with icons (%d links) shown in %.1f ms, opening %d\n", kDeepLevels,
                    kDeepLinks, kDeepLevels * kDeepLinks, deepTime[k], k + 1);
        Report("before:", before[k]);
        Report("while open:", whileOpen[k]);
        Report("after:", after[k]);
        std::printf("objects held while open: %d, after close: %d\n", before[k].free - whileOpen[k].free,
                    before[k].free - after[k].free);
    }
    Form1 = nullptr;
    return 0;
}
