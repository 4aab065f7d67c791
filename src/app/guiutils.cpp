// Placement helpers for controls of a form.
#include "app/guiutils.h"

#include "framework/Controls.h"

void CenterControl(TControl* control) {
    auto* owner = dynamic_cast<TControl*>(control->Owner());
    if (!owner) return;
    control->SetLeft((owner->Width() - control->Width()) / 2);
}
