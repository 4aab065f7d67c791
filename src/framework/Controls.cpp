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

void TControl::SetCaption(const std::string& text) {
    if (text == FCaption) return;
    FCaption = text;
    Changed();
}

void TLabel::SetCaption(const std::string& text) {
    TControl::SetCaption(text);
    AdjustSize();
}

void TLabel::AdjustSize() {
    if (!AutoSize || WordWrap) return;
    std::string shown;
    const std::string& c = Caption();
    for (size_t i = 0; i < c.size(); ++i) {
        if (ShowAccelChar && c[i] == '&') {
            if (i + 1 < c.size() && c[i + 1] == '&') { shown += '&'; ++i; }
            continue;
        }
        shown += c[i];
    }
    SetBounds(Left(), Top(), MeasureTextWidth(shown, Font()), MeasureTextHeight(Font()));
}

void TEdit::SetText(const std::string& text) {
    if (text == Caption()) return;
    TControl::SetCaption(text);
    if (OnChange) OnChange(this);
}
