// GUI services of the platform boundary: message loop, message boxes, help viewer. Popup
// menus, the cursor and the control peers belong to the framework (framework/win32/).
#pragma once
#include <functional>
#include <string>

#include "platform/windows_constants.h"

namespace platform {

// Modal message box (styles Mb..., results Id...); returns the button that closed it (IdCancel when closed otherwise).
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style);

// Runs queued work until a quit request is taken from the queue.
void RunMessageLoop();
// Queues a quit request; it takes effect only when the loop takes it.
void PostQuit();
// Ends the process at once, with the exit code: no handler that was running resumes.
[[noreturn]] void EndProcess(int exitCode);
// Queues work for the message loop, from any thread. The work runs on the user-interface
// thread, the one that started the program and runs the loop, in the order posted; it must
// catch its own errors. Portable: platform::portable::WaitForPosted waits for work that
// another thread posts.
void Post(std::function<void()> work);

// Help viewer: HelpFinder shows the help file's topics finder.
bool WinHelp(const std::string& helpFile, unsigned command, unsigned long data);

}  // namespace platform
