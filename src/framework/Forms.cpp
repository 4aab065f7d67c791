// Form activation and closing.
#include "framework/Forms.h"

#include "framework/Application.h"

TForm::~TForm() { DoDestroy(); }

void TForm::DoDestroy() {
    if (FDestroyed) return;
    FDestroyed = true;
    if (OnDestroy) OnDestroy(this);
}

void TForm::Activate() {
    if (FActive) return;
    FActive = true;
    if (OnActivate) OnActivate(this);
}

void TForm::Close() {
    if (IsMainForm) Application->Terminate();
    else Hide();
}

void TForm::BringToFront() { Changed(); }

int TForm::ShowModal() {
    Show();
    Hide();
    return ModalResult;
}
