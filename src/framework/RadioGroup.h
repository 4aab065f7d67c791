// Radio group model: a captioned frame with one choice among its items.
#pragma once
#include <string>
#include <vector>

#include "framework/Controls.h"

class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TComponent* AOwner) : TControl(AOwner) {}
    std::vector<std::string> Items;
    int ItemIndex = -1;  // -1: nothing chosen
};
