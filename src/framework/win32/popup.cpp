// Popup menus realised from the TMenuItem tree when they open: each level is built only when
// Windows is about to show it, so no window-system object exists per unopened bookmark, and all
// of them go away when the menu closes.
#include <windows.h>

#include <unordered_map>
#include <vector>

#include "framework/ImageList.h"
#include "framework/Menus.h"
#include "framework/PictureSize.h"
#include "framework/popup.h"
#include "framework/win32/item_picture.h"
#include "platform/dpi.h"
#include "platform/gui.h"
#include "platform/win32/hidden_window.h"
#include "platform/win32/picture_draw.h"
#include "platform/win32/scoped_handle.h"

namespace framework {
namespace {
// One open menu: the levels still to build and the item behind every command identifier.
struct MenuSession {
    const TPopupMenu* menu = nullptr;
    platform::win32::AlphaCanvas canvas;
    ItemPictures pictures;
    std::unordered_map<HMENU, const TMenuItem*> unbuilt;
    std::vector<TMenuItem*> byId;  // identifier - 1
};
MenuSession* gSession = nullptr;

void BuildLevel(MenuSession& s, HMENU menu, const TMenuItem& parent) {
    UINT position = 0;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (item->IsLine()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            ++position;
            continue;
        }
        s.byId.push_back(item);
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_STRING | MIIM_ID;
        mii.wID = static_cast<UINT>(s.byId.size());
        mii.dwTypeData = const_cast<char*>(item->Caption.c_str());
        if (s.menu->Checked(item) || !item->Enabled) {
            mii.fMask |= MIIM_STATE;
            mii.fState = (s.menu->Checked(item) ? MFS_CHECKED : 0) | (item->Enabled ? 0 : MFS_GRAYED);
        }
        if (item->Count() > 0) {
            // An empty level now; WM_INITMENUPOPUP fills it when it is about to open.
            mii.fMask |= MIIM_SUBMENU;
            mii.hSubMenu = CreatePopupMenu();
            s.unbuilt[mii.hSubMenu] = item;
        }
        if (HasPicture(s.pictures, item->ImageIndex)) {
            mii.fMask |= MIIM_BITMAP | MIIM_DATA;
            mii.hbmpItem = HBMMENU_CALLBACK;
            mii.dwItemData = static_cast<ULONG_PTR>(item->ImageIndex);
        }
        InsertMenuItemA(menu, position++, TRUE, &mii);
    }
}

void OnInitMenuPopup(HMENU menu) {
    if (!gSession) return;
    auto it = gSession->unbuilt.find(menu);
    if (it == gSession->unbuilt.end()) return;
    const TMenuItem* item = it->second;
    gSession->unbuilt.erase(it);
    BuildLevel(*gSession, menu, *item);
}

bool OnMeasureItem(MEASUREITEMSTRUCT& m) {
    if (m.CtlType != ODT_MENU || !gSession || !HasPicture(gSession->pictures, static_cast<int>(m.itemData)))
        return false;
    m.itemWidth = m.itemHeight = static_cast<UINT>(gSession->pictures.size);
    return true;
}

bool OnDrawItem(const DRAWITEMSTRUCT& d) {
    if (d.CtlType != ODT_MENU || !gSession) return false;
    const int index = static_cast<int>(d.itemData);
    if (!HasPicture(gSession->pictures, index)) return false;
    DrawItemPicture(d.hDC, gSession->pictures, index, d.rcItem.left, d.rcItem.top, d.rcItem.bottom);
    return true;
}

LRESULT CALLBACK MenuOwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    try {
        switch (msg) {
        case WM_INITMENUPOPUP:
            OnInitMenuPopup(reinterpret_cast<HMENU>(wp));
            return 0;
        case WM_MEASUREITEM:
            if (OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp))) return TRUE;
            break;
        case WM_DRAWITEM:
            if (OnDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp))) return TRUE;
            break;
        }
    } catch (...) {
        // Out of memory while building a level: the level stays short, the menu still works.
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// A hidden top-level window that owns the menus and receives their messages.
HWND MenuOwner() {
    static HWND hwnd = platform::win32::CreateHiddenWindow("QuorvelMenuOwner", MenuOwnerProc);
    return hwnd;
}
}  // namespace

TMenuItem* TrackPopupMenu(TPopupMenu& menu, int x, int y) {
    if (gSession) return nullptr;  // a menu is already open
    HWND owner = MenuOwner();
    MenuSession session;
    session.menu = &menu;
    // Every level at the picture size of the screen the menu opens on.
    session.pictures = {menu.Images, menu.SiteIcons, &session.canvas, MenuPictureSize(platform::DpiAt(x, y))};
    TMenuItem* chosen = nullptr;
    {
        // Destroyed with every level, built or not.
        platform::win32::ScopedMenu root(CreatePopupMenu());
        if (!root) return nullptr;
        BuildLevel(session, root.Get(), *menu.Items());
        gSession = &session;
        // Without the foreground the menu would not close on a click elsewhere.
        SetForegroundWindow(owner);
        UINT id = static_cast<UINT>(::TrackPopupMenu(root.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                                     x, y, 0, owner, nullptr));
        // Lets the next menu open normally after a menu owned by a background window.
        PostMessageA(owner, WM_NULL, 0, 0);
        gSession = nullptr;
        if (id >= 1 && id <= session.byId.size()) chosen = session.byId[id - 1];
    }
    return chosen;
}
}  // namespace framework
