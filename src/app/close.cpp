// Close dialog layout and its modal run through the platform's choice dialog.
#include "app/close.h"

#include "platform/dialogs.h"
#include "platform/gui.h"

TCloseForm::TCloseForm(TComponent* AOwner) : TForm(AOwner) {
    SetName("CloseForm");
    SetCaption("Close Quorvel");
    BorderStyle = TBorderStyle::bsToolWindow;
    CenteredOnScreen = true;
    ClientWidth = 207;
    ClientHeight = 92;

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetName("RadioGroup1");
    RadioGroup1->SetParent(this);
    RadioGroup1->SetBounds(27, 6, 153, 55);
    RadioGroup1->SetCaption(" Action ");
    RadioGroup1->Items = {"Return to System Tray", "Clear from System Tray"};
    RadioGroup1->ItemIndex = 0;

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->SetParent(this);
    BitBtn1->SetBounds(69, 68, 69, 21);
    BitBtn1->SetCaption("&OK");
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

void TCloseForm::BitBtn1Click(TObject*) { ModalResult = mrOk; }

int TCloseForm::ShowModal() {
    platform::ChoiceDialog d;
    d.caption = Caption();
    d.clientWidth = ClientWidth;
    d.clientHeight = ClientHeight;
    d.fontName = Font().Name;
    d.fontSize = Font().Size;
    d.groupCaption = RadioGroup1->Caption();
    d.group = {RadioGroup1->Left(), RadioGroup1->Top(), RadioGroup1->Width(), RadioGroup1->Height()};
    d.items = RadioGroup1->Items;
    d.itemIndex = RadioGroup1->ItemIndex;
    d.buttonCaption = BitBtn1->Caption();
    d.button = {BitBtn1->Left(), BitBtn1->Top(), BitBtn1->Width(), BitBtn1->Height()};

    ModalResult = mrNone;
    int result = platform::ShowChoiceDialog(d);
    RadioGroup1->ItemIndex = d.itemIndex;
    if (result == platform::IdOk) BitBtn1->Click();
    if (ModalResult == mrNone) ModalResult = mrCancel;
    return ModalResult;
}
