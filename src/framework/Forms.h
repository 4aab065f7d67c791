// Form model: a top-level window with creation, activation and destruction events.
#pragma once
#include "framework/Controls.h"

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };

class TForm : public TControl {
public:
    explicit TForm(TComponent* AOwner) : TControl(AOwner) { SetVisible(false); }
    ~TForm() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDestroy;

    TBorderStyle BorderStyle = TBorderStyle::bsSizeable;
    bool CenteredOnScreen = false;
    int ClientWidth = 0, ClientHeight = 0;

    // Runs OnCreate; a form's constructor calls it once its components exist. When OnCreate
    // raises, the error goes on to the caller and OnDestroy never runs: the constructor is
    // unwinding, so the derived form that the handler belongs to is already gone.
    void DoCreate();
    // The window became the active one. OnActivate fires once per activation.
    void Activate();
    void Deactivate() { FActive = false; }
    bool Active() const { return FActive; }
    // The main form's Close ends the program: it posts the quit request.
    virtual void Close();
    void BringToFront();

    // Modal result of a dialog form. The base ShowModal runs no loop and does not wait: it
    // shows the form, hides it again and returns ModalResult as it stands. A form that waits
    // for its user overrides it with its own modal run (TCloseForm).
    int ModalResult = 0;
    virtual int ShowModal();

    bool IsMainForm = false;

protected:
    // Runs OnDestroy; the destructor of the most derived form calls it while its members live.
    void DoDestroy();

private:
    bool FActive = false;
    bool FDestroyed = false;
};
