// Menu item tree (the model the window-system menus are realised from) and the popup menu.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/Component.h"

class TImageList;
class TMenuUse;

class TMenuItem : public TComponent {
public:
    // Bookmark items are made without owner: the item they are added to owns them.
    explicit TMenuItem(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    // Frees every child, iteratively: a hostile bookmark file can nest a million levels.
    ~TMenuItem() override;

    std::string Caption;   // "&" marks the access key, "&&" shows one "&", "-" is a separator
    std::string Hint;      // for bookmarks and catalogue links: the URL
    int ImageIndex = -1;   // -1: no picture
    int Tag = 0;           // the owner's number for the item; bookmark links: their origin (0: none)
    TNotifyEvent OnClick;

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int i) const { return FItems[static_cast<size_t>(i)]; }
    TMenuItem* Parent() const { return FParent; }
    bool IsLine() const { return Caption == "-"; }

    void Add(TMenuItem* item);           // takes ownership
    void Remove(TMenuItem* item);        // gives ownership back to the caller
    void Clear();                        // frees every child
    virtual void Click();                // fires OnClick(this)

private:
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
};

// Calls visit(item, depth) for every item below root, depth first in menu order, without recursion.
template <class Visit>
void ForEachMenuItem(const TMenuItem& root, Visit visit) {
    struct Frame { const TMenuItem* item; int next; };
    std::vector<Frame> stack{{&root, 0}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= f.item->Count()) { stack.pop_back(); continue; }
        const TMenuItem* child = f.item->Items(f.next++);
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
    TNotifyEvent OnPopup;

    // Fires OnPopup, then shows the menu at screen coordinates and returns when it has closed.
    // The chosen item's Click is posted to the message loop, so the caller finishes its own
    // steps first; an item freed before then is not clicked. Its errors go to the error report.
    virtual void Popup(int X, int Y);

private:
    std::unique_ptr<TMenuItem> FItems;
};

// Runs the item's Click as a command chosen in a menu runs: posted to the message loop, under
// the error report, with the menu counted in use until then ('use', or a new one); an item
// freed before then is not clicked.
void PostMenuCommand(TMenuItem* item, std::shared_ptr<TMenuUse> use = nullptr);
