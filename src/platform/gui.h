// GUI services of the platform boundary: message loop, message boxes, popup menus, cursor,
// help viewer. The control peers themselves live in win32/.
#pragma once
#include <functional>
#include <string>

class TPopupMenu;
class TMenuItem;
enum class TCursor;

namespace platform {

// Message box styles and results, with the Windows values.
enum : unsigned {
    MbOk = 0x0, MbOkCancel = 0x1,
    MbIconError = 0x10, MbIconInformation = 0x40,
    MbTaskModal = 0x2000
};
enum : int { IdOk = 1, IdCancel = 2 };

// Modal message box; returns the button that closed it (IdCancel when closed otherwise).
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style);

// Runs queued work until a quit request is taken from the queue.
void RunMessageLoop();
// Queues a quit request; it takes effect only when the loop takes it.
void PostQuit();
// Ends the process at once, with the exit code: no handler that was running resumes.
[[noreturn]] void EndProcess(int exitCode);
// Queues work for the message loop (the portable backend's stand-in for posted messages).
void Post(std::function<void()> work);

// Shows the menu at screen coordinates and returns after it has closed: the chosen item, or
// nullptr when the menu was closed without a choice. Nothing of the choice has run yet.
TMenuItem* TrackPopupMenu(TPopupMenu& menu, int x, int y);

void SetScreenCursor(TCursor cursor);

// Help viewer: HELP_FINDER (11) shows the help file's topics finder.
bool WinHelp(const std::string& helpFile, unsigned command, unsigned long data);

}  // namespace platform
