// TantTaskbarIcon: one icon in the notification area, its tool tip, the mouse events the shell
// reports for it, and the popup menu shown at the cursor on a right-button release.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Component.h"
#include "platform/Exception.h"
#include "framework/Graphics.h"
#include "platform/message_window.h"
#include "platform/tray.h"

class TPopupMenu;

// Raised when a shell request or the filling of its record fails: "<Name>.AddToTaskbar failed",
// "<Name>.UpDate failed" or "<Name>.DeleteFromTaskbar failed".
class EantTaskbarIcon : public Exception {
public:
    using Exception::Exception;
};

enum TMouseButton : std::uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Bit set of keys and buttons held during a mouse action.
using TShiftState = std::uint8_t;
enum : TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16 };

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

using TMessage = platform::WindowMessage;

// The shell's callback message for the icon; it reports the mouse message (platform::Wm...)
// in lParam.
inline constexpr unsigned kTaskbarIconMessage = platform::WmUser + 1;

class TantTaskbarIcon : public TComponent {
public:
    // Creates the empty icon picture and the hidden message window; shows nothing.
    explicit TantTaskbarIcon(TComponent* AOwner);
    // Hides a shown icon (OnHide fires), then destroys the hidden window.
    ~TantTaskbarIcon() override;

    // ---- Events (Sender = this component) ----
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnPopupMenu;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

    // Shown on a right-button release; not owned. Cleared when it is removed (Notification).
    TPopupMenu* PopupMenu = nullptr;

    // ---- State ----
    platform::WindowRef WindowHandle() const { return FWindowHandle; }
    const platform::NotifyIconData& IconData() const { return FIconData; }
    TIcon& Icon() { return *FIcon; }
    const TIcon& Icon() const { return *FIcon; }
    TCustomImageList* ImageList() const { return FImageList; }
    int ImageIndex() const { return FImageIndex; }
    int IconID() const { return FIconID; }
    std::uint32_t IconFlags() const { return FIconFlags; }  // 5 hidden, 7 shown
    bool Visible() const { return FVisible; }
    bool Enabled() const { return FEnabled; }
    const std::string& Hint() const { return FHint; }       // at most 63 bytes, whole characters
    bool LeftButtonDown() const { return FLeftButtonDown; }

    void Loaded() override;  // shows the icon when Visible was set while loading
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // ---- Overridable operations, in their order ----
    // Handles the callback message while Enabled; everything else gets the default handling.
    virtual void WndProc(TMessage& Message);
    virtual void FillIconData();
    virtual void AddToTaskbar();       // NIM_ADD
    virtual void DeleteFromTaskbar();  // NIM_DELETE
    // With an image list: its picture ImageIndex becomes Icon, then UpDate. Without: nothing.
    virtual void IconFromImageList();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Brings the application window to the foreground, then fires OnMouseUp.
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();
    virtual void SetIcon(const TIcon& Value);  // copies the picture; UpDate
    virtual void SetImageList(TCustomImageList* Value);
    virtual void SetImageIndex(int Value);
    // Re-adds a shown icon under the new identifier (OnHide, then OnShow).
    virtual void SetIconID(int Value);
    virtual void SetVisible(bool Value);
    virtual void SetEnabled(bool Value);       // only gates the callback handling
    virtual void SetHint(const std::string& Value);  // cut to 63 bytes between characters; UpDate
    virtual void UpDate();             // NIM_MODIFY, whatever Visible is
    virtual void Show();
    virtual void Hide();
    // OnPopupMenu, then PopupMenu (if any) at the cursor; returns when the menu has closed.
    virtual void PopupAtCursor();

    // Shift, Ctrl and Alt as held now; the caller adds the button bit.
    TShiftState CurrentShiftState() const;

private:
    void Request(unsigned message, const char* operation);

    platform::WindowRef FWindowHandle = 0;
    platform::NotifyIconData FIconData;
    std::unique_ptr<TIcon> FIcon;
    TCustomImageList* FImageList = nullptr;
    int FImageIndex = 0;
    int FIconID = 0;
    std::uint32_t FIconFlags = platform::NifMessage | platform::NifTip;
    bool FVisible = false;
    bool FEnabled = true;
    std::string FHint;
    bool FLeftButtonDown = false;
};
