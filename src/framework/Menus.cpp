// Menu item tree ownership; the popup itself is shown by the platform's menu service.
#include "framework/Menus.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

#include "framework/Application.h"
#include "framework/MenuUse.h"
#include "framework/popup.h"
#include "platform/gui.h"

namespace {
// The item chosen in the menu that closed last, until its posted Click runs. Cleared when the
// item is freed first, as a reload can do. Atomic: a tree read on another thread may be freed
// there, and every item that goes compares itself with it.
std::atomic<TMenuItem*> gPendingCommand{nullptr};
}  // namespace

void TMenuClick::Release() {
    if (FBits && !(FBits & kShared)) delete reinterpret_cast<TNotifyEvent*>(FBits);
    FBits = 0;
}

TMenuClick& TMenuClick::operator=(TNotifyEvent handler) {
    // Made before the old one goes: a failure leaves the item as it was.
    auto* own = handler ? new TNotifyEvent(std::move(handler)) : nullptr;
    Release();
    FBits = reinterpret_cast<std::uintptr_t>(own);
    return *this;
}

void TMenuClick::Share(const TNotifyEvent* handler) {
    Release();
    if (handler) FBits = reinterpret_cast<std::uintptr_t>(handler) | kShared;
}

void TMenuClick::operator()(TObject* Sender) const {
    if (FBits) (*reinterpret_cast<const TNotifyEvent*>(FBits & ~kShared))(Sender);
}

void TMenuItem::TItemList::Append(TMenuItem* item) {
    const std::size_t count = Count();
    if (!FBlock || count == FBlock[1].Size) {
        const std::size_t capacity = count < 4 ? 4 : count + count / 2;
        Slot* block = new Slot[kHead + capacity];
        block[0].Size = count;
        block[1].Size = capacity;
        for (std::size_t i = 0; i < count; ++i) block[kHead + i].Item = FBlock[kHead + i].Item;
        delete[] FBlock;
        FBlock = block;
    }
    FBlock[kHead + count].Item = item;
    FBlock[0].Size = count + 1;
}

bool TMenuItem::TItemList::Erase(TMenuItem* item) {
    const std::size_t count = Count();
    for (std::size_t i = 0; i < count; ++i) {
        if (FBlock[kHead + i].Item != item) continue;
        for (std::size_t j = i + 1; j < count; ++j) FBlock[kHead + j - 1].Item = FBlock[kHead + j].Item;
        FBlock[0].Size = count - 1;
        return true;
    }
    return false;
}

TMenuItem* TMenuItem::TItemList::PopLast() {
    const std::size_t count = Count();
    TMenuItem* item = FBlock[kHead + count - 1].Item;
    if (count == 1) {
        delete[] FBlock;
        FBlock = nullptr;
    } else {
        FBlock[0].Size = count - 1;
        // A tree is freed item by item: fetching the next one meanwhile hides its cache miss.
        __builtin_prefetch(FBlock[kHead + count - 2].Item);
    }
    return item;
}

TMenuItem::~TMenuItem() {
    TMenuItem* self = this;
    if (gPendingCommand.load(std::memory_order_relaxed) == this)
        gPendingCommand.compare_exchange_strong(self, nullptr);
    FreeChildren();
    if (FParent) FParent->FItems.Erase(this);
}

void TMenuItem::FreeChildren() {
    // Last child first, down the parent links and back up them: no recursion and no list of
    // its own, whatever the depth.
    TMenuItem* item = this;
    for (;;) {
        if (item->FItems.Count() > 0) {
            TMenuItem* child = item->FItems.PopLast();
            if (child->FItems.Count() > 0) {
                item = child;
            } else {
                child->FParent = nullptr;
                delete child;
            }
            continue;
        }
        if (item == this) return;
        TMenuItem* parent = item->FParent;
        item->FParent = nullptr;
        delete item;
        item = parent;
    }
}

TMenuItem* TMenuItem::New(std::string_view caption, std::string_view hint) {
    auto* item = new TMenuItem(nullptr);
    item->Caption = caption;
    item->Hint = hint;
    return item;
}

void TMenuItem::Add(TMenuItem* item) {
    MakeDeferredItems();
    if (item->FParent) item->FParent->Remove(item);
    item->FParent = this;
    FItems.Append(item);
}

void TMenuItem::Remove(TMenuItem* item) {
    if (FItems.Erase(item)) item->FParent = nullptr;
}

void TMenuItem::Clear() {
    // Same outcome as removing and freeing the first child until none is left, in linear time.
    FDeferred = false;
    FreeChildren();
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::SetChecked(const TMenuItem* item, bool checked) {
    auto it = std::find(FChecked.begin(), FChecked.end(), item);
    if (checked && it == FChecked.end()) FChecked.push_back(item);
    if (!checked && it != FChecked.end()) FChecked.erase(it);
}

bool TPopupMenu::Checked(const TMenuItem* item) const {
    return std::find(FChecked.begin(), FChecked.end(), item) != FChecked.end();
}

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
        if (TMenuItem* chosen = gPendingCommand.exchange(nullptr))
            Application->Guard([chosen] { chosen->Click(); });
    });
}
