// Tray icon component: the flag word and visibility state, the shell requests, the setters and
// the mouse mapping of the hidden window's callback message.
#include "controls/antTaskbarIcon.h"

#include <algorithm>
#include <cstring>

#include "framework/Application.h"
#include "platform/Characters.h"
#include "framework/Menus.h"
#include "platform/foreground.h"
#include "platform/input.h"

namespace {
constexpr std::size_t kMaxHint = 63;  // szTip holds 64 bytes with its terminating zero
}

TantTaskbarIcon::TantTaskbarIcon(TComponent* AOwner)
    : TComponent(AOwner), FIcon(std::make_unique<TIcon>()) {
    FWindowHandle = platform::AllocateMessageWindow([this](TMessage& Message) {
        // Nothing may unwind through the window system: an error from a handler ends that
        // handler and goes to the error report, as for any other event.
        try {
            WndProc(Message);
        } catch (const std::exception& e) {
            Application->ShowException(e);
        }
    });
}

TantTaskbarIcon::~TantTaskbarIcon() {
    try {
        SetVisible(false);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    platform::DestroyMessageWindow(FWindowHandle);
    FWindowHandle = 0;
}

void TantTaskbarIcon::Loaded() {
    TComponent::Loaded();
    if (FVisible) Show();
}

void TantTaskbarIcon::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == TOperation::opRemove && AComponent != nullptr &&
        AComponent == static_cast<TComponent*>(PopupMenu))
        PopupMenu = nullptr;
    TComponent::Notification(AComponent, Operation);
}

void TantTaskbarIcon::WndProc(TMessage& Message) {
    if (Message.Msg != kTaskbarIconMessage || !FEnabled) {
        Message.Result = platform::DefaultWindowProc(FWindowHandle, Message.Msg, Message.WParam,
                                                     Message.LParam);
        return;
    }
    const platform::ScreenPoint pos = platform::CursorPos();
    // lParam is the mouse message; wParam (the icon identifier) does not matter here.
    switch (static_cast<unsigned>(Message.LParam)) {
    case platform::WmLButtonDown:
        FLeftButtonDown = true;
        MouseDown(mbLeft, CurrentShiftState() | ssLeft, pos.x, pos.y);
        break;
    case platform::WmLButtonUp:
        MouseUp(mbLeft, CurrentShiftState() | ssLeft, pos.x, pos.y);
        if (FLeftButtonDown) Click();
        FLeftButtonDown = false;
        break;
    case platform::WmLButtonDblClk:
        DblClick();
        break;
    case platform::WmRButtonDown:
        platform::SetForeground(FWindowHandle);
        MouseDown(mbRight, CurrentShiftState() | ssRight, pos.x, pos.y);
        break;
    case platform::WmRButtonUp:
        PopupAtCursor();
        MouseUp(mbRight, CurrentShiftState() | ssRight, pos.x, pos.y);
        break;
    default:  // moves and the middle button: nothing, not even the default handling
        break;
    }
}

void TantTaskbarIcon::FillIconData() {
    FIconData.cbSize = platform::kNotifyIconDataV1Size;
    FIconData.hWnd = FWindowHandle;
    FIconData.uID = static_cast<std::uint32_t>(FIconID);
    FIconData.uFlags = FIconFlags;
    FIconData.uCallbackMessage = kTaskbarIconMessage;
    FIconData.hIcon = FIcon->Handle();
    std::memset(FIconData.szTip, 0, sizeof FIconData.szTip);
    std::memcpy(FIconData.szTip, FHint.data(), std::min(FHint.size(), kMaxHint));
}

void TantTaskbarIcon::Request(unsigned message, const char* operation) {
    try {
        FillIconData();
        platform::NotifyIcon(message, FIconData);  // a refusal is not an error
    } catch (...) {
        throw EantTaskbarIcon(Name() + "." + operation + " failed");
    }
}

void TantTaskbarIcon::AddToTaskbar() { Request(platform::NimAdd, "AddToTaskbar"); }
void TantTaskbarIcon::DeleteFromTaskbar() { Request(platform::NimDelete, "DeleteFromTaskbar"); }
void TantTaskbarIcon::UpDate() { Request(platform::NimModify, "UpDate"); }

void TantTaskbarIcon::IconFromImageList() {
    if (!FImageList) return;
    FIcon->Clear();
    FImageList->GetIcon(FImageIndex, *FIcon);
    UpDate();
}

void TantTaskbarIcon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TantTaskbarIcon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    platform::SetForeground(platform::ApplicationWindow());
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TantTaskbarIcon::Click() {
    if (OnClick) OnClick(this);
}

void TantTaskbarIcon::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TantTaskbarIcon::SetIcon(const TIcon& Value) {
    FIcon->Assign(Value);
    UpDate();
}

void TantTaskbarIcon::SetImageList(TCustomImageList* Value) {
    FImageList = Value;
    IconFromImageList();
}

void TantTaskbarIcon::SetImageIndex(int Value) {
    FImageIndex = Value;
    IconFromImageList();
}

void TantTaskbarIcon::SetIconID(int Value) {
    if (Value == FIconID) return;
    const bool wasVisible = FVisible;
    SetVisible(false);  // a shown icon leaves under its old identifier
    FIconID = Value;
    SetVisible(wasVisible);
}

void TantTaskbarIcon::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    if (Value) Show(); else Hide();
}

void TantTaskbarIcon::SetEnabled(bool Value) { FEnabled = Value; }

void TantTaskbarIcon::SetHint(const std::string& Value) {
    FHint = characters::CutToBytes(Value, kMaxHint);  // the tip shows no half character
    UpDate();
}

void TantTaskbarIcon::Show() {
    FIconFlags |= platform::NifIcon;
    AddToTaskbar();
    FVisible = true;
    if (OnShow) OnShow(this);
}

void TantTaskbarIcon::Hide() {
    FIconFlags &= ~static_cast<std::uint32_t>(platform::NifIcon);
    DeleteFromTaskbar();
    FVisible = false;
    if (OnHide) OnHide(this);
}

void TantTaskbarIcon::PopupAtCursor() {
    if (OnPopupMenu) OnPopupMenu(this);
    const platform::ScreenPoint pos = platform::CursorPos();
    if (PopupMenu) PopupMenu->Popup(pos.x, pos.y);
}

TShiftState TantTaskbarIcon::CurrentShiftState() const {
    TShiftState shift = 0;
    if (platform::KeyState(platform::VkShift) < 0) shift |= ssShift;
    if (platform::KeyState(platform::VkControl) < 0) shift |= ssCtrl;
    if (platform::KeyState(platform::VkMenu) < 0) shift |= ssAlt;
    return shift;
}
