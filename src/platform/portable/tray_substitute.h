// Controls of the portable notification area, message windows, input state, foreground and icon
// handles: they record every request and let a test play the system (deliver messages, move the
// cursor, hold keys, refuse or fail requests).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/icon_handles.h"
#include "platform/input.h"
#include "platform/message_window.h"
#include "platform/tray.h"

namespace platform::portable {

struct TrayRequest {
    unsigned message;       // NimAdd, NimModify, NimDelete
    NotifyIconData data;    // the record as passed
    bool accepted;          // the shell's answer
};

struct TrayLog {
    std::vector<TrayRequest> requests;
    std::vector<WindowRef> foreground;          // SetForeground calls, in order
    std::vector<WindowMessage> defaultProcCalls; // messages passed to DefaultWindowProc
    int cursorReads = 0;
};
TrayLog& Tray();

// Forgets the log, the icons held by the simulated shell and every setting below (cursor 0,0;
// no key down; requests answered as a shell would; nothing raises).
void ResetTray();

// The simulated shell holds icons by (window, identifier): an add of a held one, a modify or
// delete of one not held is refused. ShellHolds tells whether it holds one now.
bool ShellHolds(WindowRef window, std::uint32_t id);
// Every request raises Exception(text) while text is non-empty.
void SetNotifyFailure(const std::string& text);

void SetCursorPos(int x, int y);
void SetKeyDown(int virtualKey, bool down);
// Result DefaultWindowProc gives (default 0).
void SetDefaultProcResult(std::intptr_t result);

// Delivers a message to a live message window as the system would; returns its Result.
// A message to a destroyed or unknown window returns 0 and reaches nobody.
std::intptr_t SendWindowMessage(WindowRef window, unsigned msg, std::uintptr_t wParam,
                                std::intptr_t lParam);
int LiveMessageWindows();
// Ends the session as the system does: the question, then the outcome (ending or cancelled),
// to every live message window.
void EndSession(bool ending);

// Icon handles: names LoadIconResource knows (none after ResetTray), and handles alive.
void AddIconResource(const std::string& name);
int LiveIconHandles();
// The side a live handle was loaded at (a copy keeps its source's); 0 for any other.
int IconHandleSide(IconRef icon);

}  // namespace platform::portable
