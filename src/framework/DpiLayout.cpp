// Scaling of the 96-DPI layouts of the forms to the pixels of a screen.
#include "framework/DpiLayout.h"

#include <algorithm>

#include "framework/ComCtrls.h"
#include "platform/dpi.h"

using platform::ScaleForDpi;

// Adds up positions while the control has a parent, so the top-level form's own position is left
// out and the form itself gives (0, 0).
void FormOrigin(const TControl& control, int& x, int& y) {
    x = y = 0;
    for (const TControl* c = &control; c->Parent(); c = c->Parent()) {
        x += c->Left();
        y += c->Top();
    }
}

TPixelRect ClientRectAt(const TControl& control, int dpi) {
    int x, y;
    FormOrigin(control, x, y);
    return {ScaleForDpi(x, dpi), ScaleForDpi(y, dpi), ScaleForDpi(x + control.Width(), dpi),
            ScaleForDpi(y + control.Height(), dpi)};
}

// The division rounds down: 144 gives 1 and 192 gives 2.
int BevelWidthAt(int dpi) { return std::max(1, dpi / platform::kBaseDpi); }

bool IsWindowed(const TControl& control) {
    return dynamic_cast<const TProgressBar*>(&control) != nullptr || dynamic_cast<const TEdit*>(&control) != nullptr;
}

TControl* ControlAt(const TControl& parent, int x, int y, int dpi) {
    const auto& children = parent.Controls();
    // Children are stored from back to front, so walking in reverse meets the frontmost first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TControl* c = *it;
        // A control failing here is skipped with all its children, so nothing inside a hidden or
        // disabled panel is found.
        if (!c->Visible() || !c->Enabled() || IsWindowed(*c) || !ClientRectAt(*c, dpi).Contains(x, y)) continue;
        TControl* inner = ControlAt(*c, x, y, dpi);
        return inner ? inner : c;
    }
    return nullptr;
}
