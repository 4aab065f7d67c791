// Menu item tree ownership; the popup itself is shown by the platform's menu service.
#include "framework/Menus.h"

#include <algorithm>
#include <utility>

#include "framework/Application.h"
#include "framework/MenuUse.h"
#include "framework/popup.h"
#include "platform/gui.h"

namespace {
// The item chosen in the menu that closed last, until its posted Click runs. Cleared when the
// item is freed first, as a reload can do.
TMenuItem* gPendingCommand = nullptr;
}  // namespace

TMenuItem::~TMenuItem() {
    if (gPendingCommand == this) gPendingCommand = nullptr;
    // Detach the whole subtree into a flat list first so no destructor recurses.
    std::vector<TMenuItem*> pending;
    pending.swap(FItems);
    while (!pending.empty()) {
        TMenuItem* item = pending.back();
        pending.pop_back();
        for (TMenuItem* child : item->FItems) pending.push_back(child);
        item->FItems.clear();
        item->FParent = nullptr;
        delete item;
    }
    if (FParent) {
        auto& siblings = FParent->FItems;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end()) siblings.erase(it);
    }
}

void TMenuItem::Add(TMenuItem* item) {
    if (item->FParent) item->FParent->Remove(item);
    item->FParent = this;
    FItems.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
}

void TMenuItem::Clear() {
    // Same outcome as removing and freeing the first child until none is left, in linear time.
    std::vector<TMenuItem*> items;
    items.swap(FItems);
    for (TMenuItem* item : items) {
        item->FParent = nullptr;
        delete item;
    }
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int X, int Y) {
    // Held until the chosen command has run, so a tree replaced meanwhile waits for it.
    auto use = std::make_shared<TMenuUse>();
    if (OnPopup) OnPopup(this);
    if (TMenuItem* chosen = framework::TrackPopupMenu(*this, X, Y)) PostMenuCommand(chosen, std::move(use));
}

void PostMenuCommand(TMenuItem* item, std::shared_ptr<TMenuUse> use) {
    if (!use) use = std::make_shared<TMenuUse>();
    gPendingCommand = item;
    platform::Post([use] {
        if (TMenuItem* chosen = std::exchange(gPendingCommand, nullptr))
            Application->Guard([chosen] { chosen->Click(); });
    });
}
