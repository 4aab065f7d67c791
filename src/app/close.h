// The close dialog TCloseForm: send the program back to the tray or clear it from the tray.
#pragma once
#include "framework/Buttons.h"
#include "framework/Forms.h"
#include "framework/RadioGroup.h"

class TCloseForm : public TForm {
public:
    // Made anew for each use; the choice starts at "Return to System Tray".
    explicit TCloseForm(TComponent* AOwner);

    TRadioGroup* RadioGroup1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;

    // True when "Clear from System Tray" is the chosen item.
    bool ClearFromTray() const { return RadioGroup1->ItemIndex == 1; }
    void BitBtn1Click(TObject* Sender);
    // Shows the dialog and waits: mrOk when "&OK" ended it, mrCancel when the title-bar close did.
    int ShowModal() override;
};
