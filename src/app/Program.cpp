// Program entry steps.
#include "app/Program.h"

#include "app/booktray.h"
#include "framework/Application.h"
#include "framework/window.h"

int RunQuorvel() {
    Application->Title = "Quorvel";
    Application->HelpFile = "QUORVEL.HLP";
    framework::InitGui();
    std::unique_ptr<TForm1> form;
    Application->Guard([&] { form = std::make_unique<TForm1>(nullptr); });
    if (!form) return 1;
    framework::AttachPeers(*form);
    Form1 = form.get();
    // Showing the main window activates it; its first activation runs the load sequence before
    // any queued message (a refused start's quit request among them) is taken.
    Application->Guard([&] {
        form->Show();
        form->Activate();
    });
    Application->Run();
    Application->Guard([&] { form.reset(); });
    Form1 = nullptr;
    return 0;
}
