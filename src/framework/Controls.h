// Control models: they hold the state and run the logic; an optional peer mirrors them on screen.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Component.h"

using TColor = std::uint32_t;  // low byte red, then green, then blue
constexpr TColor RGBColor(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clMaroon = RGBColor(128, 0, 0);
constexpr TColor clBtnFace = 0xFF000000u;  // "the system's face colour", resolved by the peer

enum : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;  // points
    TColor Color = clBlack;
    unsigned Style = 0;
};

enum class TCursor { crDefault, crHourGlass, crHandPoint };

class TControl;

// The window-system side of a control. A model without a peer (unit tests) runs alone.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    virtual void Changed(TControl& control) = 0;  // mirror the model's current state
    virtual void Update(TControl& control) = 0;   // paint what is pending, now
    virtual void BringToFront(TControl&) {}       // raise a top-level window above the others
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner) : TComponent(AOwner) {}
    ~TControl() override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }

    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);

    const std::string& Caption() const { return FCaption; }
    virtual void SetCaption(std::string_view text);

    std::string Hint;
    bool ShowHint = false;
    TCursor Cursor = TCursor::crDefault;
    TColor Color = clBtnFace;
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void FontChanged() { Changed(); }

    // The parent keeps its children in drawing order, from the back: the order they were
    // given to it. Positions are relative to the parent. A parent that dies first leaves its
    // children without one.
    TControl* Parent() const { return FParent; }
    void SetParent(TControl* p);
    const std::vector<TControl*>& Controls() const { return FControls; }

    TNotifyEvent OnClick;
    virtual void Click() { if (OnClick) OnClick(this); }
    // The pointer entered or left the control (the peer reports both, leave included).
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    // Paint pending changes at once: the bookmark load runs without a message loop.
    void Update() { if (Peer) Peer->Update(*this); }
    void Repaint() { Update(); }

    TControlPeer* Peer = nullptr;  // not owned, unless given with AdoptPeer
    // Gives the control a peer it owns and destroys with itself; Peer points to it.
    void AdoptPeer(std::unique_ptr<TControlPeer> peer);

protected:
    void Changed() { if (Peer) Peer->Changed(*this); }
    // The caption set without comparing it first, by a setter that has compared it already.
    void AssignCaption(std::string_view text) {
        FCaption.assign(text);  // into the storage it has: a read sets it for every entry
        Changed();
    }

private:
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FCaption;
    TFont FFont;
    TControl* FParent = nullptr;
    std::vector<TControl*> FControls;
    std::unique_ptr<TControlPeer> FOwnedPeer;
};

// Text width and height of a font, measured by the window system (GDI) where there is one,
// otherwise by a deterministic stand-in. Set by the GUI backend at start.
struct TextMetricsFn {
    int (*Width)(const std::string& text, const TFont& font) = nullptr;
    int (*Height)(const TFont& font) = nullptr;
};
extern TextMetricsFn TextMetrics;
int MeasureTextWidth(const std::string& text, const TFont& font);
int MeasureTextHeight(const TFont& font);

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner) : TControl(AOwner) {}
    bool AutoSize = true;      // width and height follow the caption
    bool Transparent = false;
    bool WordWrap = false;
    bool ShowAccelChar = true; // false: "&" is shown as typed
    enum class TAlignment { taLeftJustify, taCenter } Alignment = TAlignment::taLeftJustify;
    void SetCaption(std::string_view text) override;
    void AdjustSize();
};

class TEdit : public TControl {
public:
    explicit TEdit(TComponent* AOwner) : TControl(AOwner) {}
    const std::string& Text() const { return Caption(); }
    // Fires OnChange only when the text really changes (exact comparison).
    void SetText(std::string_view text);
    TNotifyEvent OnChange;
};
