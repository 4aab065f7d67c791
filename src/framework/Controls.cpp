// Control models and the text measuring hook.
#include "framework/Controls.h"

#include <algorithm>

TextMetricsFn TextMetrics;

int MeasureTextWidth(const std::string& text, const TFont& font) {
    if (TextMetrics.Width) return TextMetrics.Width(text, font);
    return static_cast<int>(text.size()) * 5;  // headless stand-in: MS Sans Serif 8 pt averages 5 px
}

int MeasureTextHeight(const TFont& font) {
    if (TextMetrics.Height) return TextMetrics.Height(font);
    return 13;
}

TControl::~TControl() {
    Peer = nullptr;
    FOwnedPeer.reset();
    for (TControl* child : FControls) child->FParent = nullptr;
    if (FParent) std::erase(FParent->FControls, this);
}

void TControl::SetParent(TControl* p) {
    if (p == FParent) return;
    if (FParent) std::erase(FParent->FControls, this);
    FParent = p;
    if (FParent) FParent->FControls.push_back(this);
    Changed();
}

void TControl::AdoptPeer(std::unique_ptr<TControlPeer> peer) {
    FOwnedPeer = std::move(peer);
    Peer = FOwnedPeer.get();
    Changed();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    FLeft = left; FTop = top; FWidth = width; FHeight = height;
    Changed();
}

void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    Changed();
}

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    Changed();
}

void TControl::SetCaption(std::string_view text) {
    if (text != FCaption) AssignCaption(text);
}

void TLabel::SetCaption(std::string_view text) {
    TControl::SetCaption(text);
    AdjustSize();
}

void TLabel::AdjustSize() {
    if (!AutoSize || WordWrap) return;
    const std::string& c = Caption();
    // Only an access-key mark is not shown as it stands: a caption without one is measured as
    // it is, with no copy (the status label is set for every folder a read enters).
    if (!ShowAccelChar || c.find('&') == std::string::npos) {
        SetBounds(Left(), Top(), MeasureTextWidth(c, Font()), MeasureTextHeight(Font()));
        return;
    }
    std::string shown;
    for (size_t i = 0; i < c.size(); ++i) {
        if (ShowAccelChar && c[i] == '&') {
            if (i + 1 < c.size() && c[i + 1] == '&') { shown += '&'; ++i; }
            continue;
        }
        shown += c[i];
    }
    SetBounds(Left(), Top(), MeasureTextWidth(shown, Font()), MeasureTextHeight(Font()));
}

void TEdit::SetText(std::string_view text) {
    if (text == Caption()) return;
    AssignCaption(text);
    if (OnChange) OnChange(this);
}
