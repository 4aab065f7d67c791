// Placement helpers for controls of a form.
#pragma once

class TControl;

// Centres the control horizontally in its owner window: left := (owner width - control width)
// div 2, truncating toward zero. The top edge stays. A control whose owner is not a control
// stays where it is.
void CenterControl(TControl* control);
