// The application object: title, help file, message loop, quit request and the default
// error report.
#pragma once
#include <functional>
#include <string>

#include "framework/Controls.h"
#include "platform/Exception.h"

class TApplication {
public:
    std::string Title;
    std::string HelpFile;

    // Takes and dispatches queued work until a quit request is taken.
    void Run();
    // Posts the quit request; it takes effect only when the loop takes it from the queue.
    void Terminate();

    // The default error report: a modal box titled with Title, error icon, one OK, the text
    // with a full stop added when the last character's code is above that of ".".
    void ShowException(const std::exception& e);
    // Runs a handler and sends anything it raises to the error report, so no error escapes
    // into the window system.
    void Guard(const std::function<void()>& handler);

    // Plain message box with the title as caption.
    int ShowMessageBox(const std::string& text, unsigned style = 0);
};

extern TApplication* Application;

// The text of the default error report for a message.
std::string ErrorReportText(const std::string& message);

// The screen pointer; CursorGuard restores the default on every path out of a scope.
class TScreen {
public:
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor c);

private:
    TCursor FCursor = TCursor::crDefault;
};
extern TScreen* Screen;

class CursorGuard {
public:
    explicit CursorGuard(TCursor busy = TCursor::crHourGlass) { Screen->SetCursor(busy); }
    ~CursorGuard() { Screen->SetCursor(TCursor::crDefault); }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;
};
