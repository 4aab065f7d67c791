// Push button model with a modal result, and the modal results of dialog forms.
#pragma once
#include "framework/Controls.h"

// Modal results, with the Windows button identifiers.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TBitBtn : public TControl {
public:
    explicit TBitBtn(TComponent* AOwner) : TControl(AOwner) {}
};
