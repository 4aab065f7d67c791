// Form activation and closing.
#include "framework/Forms.h"

#include "framework/Application.h"

TForm::~TForm() { DoDestroy(); }

void TForm::DoCreate() {
    if (!OnCreate) return;
    try {
        OnCreate(this);
    } catch (...) {
        FDestroyed = true;
        throw;
    }
}

void TForm::DoDestroy() {
    if (FDestroyed) return;
    FDestroyed = true;
    // A destroy handler that fails reports like any other handler; destruction goes on.
    if (OnDestroy) Application->Guard([this] { OnDestroy(this); });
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

void TForm::BringToFront() {
    if (Peer) Peer->BringToFront(*this);
}

int TForm::ShowModal() {
    Show();
    Hide();
    return ModalResult;
}
