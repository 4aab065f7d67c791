// Program entry steps.
#include "app/Program.h"

#include "app/booktray.h"
#include "framework/Application.h"
#include "framework/SessionEnd.h"
#include "framework/window.h"
#include "platform/gui.h"

int RunQuorvel() {
    Application->Title = "Quorvel";
    Application->HelpFile = "QUORVEL.HLP";
    framework::InitGui();
    std::unique_ptr<TForm1> form;
    Application->Guard([&] { form = std::make_unique<TForm1>(nullptr); });
    if (!form) return 1;
    framework::AttachPeers(*form);
    Form1 = form.get();
    // Log-off and shut-down end the program like its Close does: the system ends the process
    // once this returns, so the window goes now, and then the process, so that nothing the end
    // interrupted (a dialog, an open menu) resumes on it.
    TSessionEndWatch sessionEnd([&] {
        Application->Guard([&] { form.reset(); });
        Form1 = nullptr;
        platform::EndProcess(0);
    });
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
