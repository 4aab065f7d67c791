// Menu item tree (the model the window-system menus are realised from) and the popup menu.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "framework/CompactString.h"
#include "framework/Component.h"

class TImageList;
class TSiteIconTable;
class TMenuUse;

// What an item does when chosen: a handler of its own (the fixed items and the catalogue), or
// one that many items share (every link of a bookmark component answers through the one its
// component keeps, which must outlive them). Empty: the item does nothing.
class TMenuClick {
public:
    TMenuClick() = default;
    ~TMenuClick() { Release(); }
    TMenuClick(const TMenuClick&) = delete;
    TMenuClick& operator=(const TMenuClick&) = delete;
    // An own handler; an empty one clears.
    TMenuClick& operator=(TNotifyEvent handler);
    void Share(const TNotifyEvent* handler);
    explicit operator bool() const { return FBits != 0; }
    void operator()(TObject* Sender) const;

private:
    // One word, as every item of a tree holds one: the handler's address, its lowest bit set
    // for a shared one (handlers are aligned), clear for an own one, which is freed here.
    static constexpr std::uintptr_t kShared = 1;
    void Release();
    std::uintptr_t FBits = 0;
};

// One node per item. An item may make its children only when they are first asked for (a
// submenu about to open, a walk over the tree), so that a large tree costs what is opened.
class TMenuItem : public TObject {
public:
    // Items have no owner component: the item they are added to owns them.
    explicit TMenuItem(std::nullptr_t = nullptr) {}
    // Frees every child, iteratively: a hostile bookmark file can nest a million levels.
    ~TMenuItem() override;
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;
    // An item whose caption and hint lie in its own block. Freed with delete like any other;
    // the texts can still be assigned later.
    static TMenuItem* New(std::string_view caption, std::string_view hint = {});

    TCompactString Caption;  // "&" marks the access key, "&&" shows one "&", "-" is a separator
    TCompactString Hint;     // for bookmarks and catalogue links: the URL
    int ImageIndex = -1;     // -1: no picture
    int Tag = 0;             // the owner's number for the item; bookmark links: their origin (0: none)
    bool Enabled = true;     // false: shown greyed, never chosen
    TMenuClick OnClick;

    // The fixed items are named; others are not.
    const TCompactString& Name() const { return FName; }
    void SetName(std::string_view name) { FName = name; }

    int Count() const {
        MakeDeferredItems();
        return FItems.Count();
    }
    TMenuItem* Items(int i) const {
        MakeDeferredItems();
        return FItems[i];
    }
    TMenuItem* Parent() const { return FParent; }
    bool IsLine() const { return Caption == "-"; }

    void Add(TMenuItem* item);           // takes ownership
    void Remove(TMenuItem* item);        // gives ownership back to the caller
    void Clear();                        // frees every child
    virtual void Click();                // fires OnClick(this)

protected:
    // Marks the children as not made yet: MakeItems runs once, before the first Count, Items
    // or Add answers. Clear forgets them unmade.
    void DeferItems() { FDeferred = true; }
    virtual void MakeItems() {}

private:
    void MakeDeferredItems() const {
        if (!FDeferred) return;
        auto* self = const_cast<TMenuItem*>(this);  // made on demand; the item's face is unchanged
        self->FDeferred = false;
        self->MakeItems();
    }
    // The children: one block of count, capacity and pointers, none while there are none.
    // It grows by half, so a level keeps little slack.
    class TItemList {
    public:
        TItemList() = default;
        TItemList(const TItemList&) = delete;
        TItemList& operator=(const TItemList&) = delete;
        ~TItemList() { delete[] FBlock; }
        int Count() const { return FBlock ? static_cast<int>(FBlock[0].Size) : 0; }
        TMenuItem* operator[](int i) const { return FBlock[kHead + i].Item; }
        void Append(TMenuItem* item);
        bool Erase(TMenuItem* item);                // false when it is not in the list
        TMenuItem* PopLast();                       // takes the last item out; not while empty
        void Swap(TItemList& other) noexcept { std::swap(FBlock, other.FBlock); }

    private:
        union Slot {
            std::size_t Size;  // slot 0: the count, slot 1: the capacity
            TMenuItem* Item;
        };
        static constexpr int kHead = 2;
        Slot* FBlock = nullptr;
    };
    void FreeChildren();
    TItemList FItems;
    TMenuItem* FParent = nullptr;
    TCompactString FName;
    bool FDeferred = false;
};

// Calls visit(item, depth) for every item below root, depth first in menu order, without recursion.
// The items are as const as 'root' is.
template <class Item, class Visit>
void ForEachMenuItem(Item& root, Visit visit) {
    struct Frame { Item* item; int next; };
    std::vector<Frame> stack{{&root, 0}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= f.item->Count()) { stack.pop_back(); continue; }
        Item* child = f.item->Items(f.next++);
        visit(*child, static_cast<int>(stack.size()) - 1);
        if (child->Count() > 0) stack.push_back({child, 0});
    }
}

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    TMenuItem* Items() const { return FItems.get(); }
    TImageList* Images = nullptr;
    // The site icons that links' picture indexes from kSiteIconBase up name. Not owned.
    const TSiteIconTable* SiteIcons = nullptr;
    TNotifyEvent OnPopup;

    // The items shown with a check mark, kept here rather than in every node of the tree: only
    // a fixed item of the menu, which lives as long as the menu, is checked. Unchecked until set.
    void SetChecked(const TMenuItem* item, bool checked);
    bool Checked(const TMenuItem* item) const;

    // Fires OnPopup, then shows the menu at screen coordinates and returns when it has closed.
    // The chosen item's Click is posted to the message loop, so the caller finishes its own
    // steps first; an item freed before then is not clicked. Its errors go to the error report.
    virtual void Popup(int X, int Y);

private:
    std::unique_ptr<TMenuItem> FItems;
    std::vector<const TMenuItem*> FChecked;
};

// Runs the item's Click as a command chosen in a menu runs: posted to the message loop, under
// the error report, with the menu counted in use until then ('use', or a new one); an item
// freed before then is not clicked.
void PostMenuCommand(TMenuItem* item, std::shared_ptr<TMenuUse> use = nullptr);
