// Headless GUI services: a queue for the message loop, scripted answers for dialogs, the help
// viewer's requests recorded.
#include <cstdlib>
#include <deque>

#include "platform/gui.h"
#include "platform/portable/portable.h"
#include "platform/portable/reset_parts.h"

namespace platform {
namespace {
std::function<int(const portable::MessageBoxCall&)> gMessageBox;
std::deque<std::function<void()>> gQueue;
struct Quit {};
}  // namespace

namespace portable {
void SetMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler) { gMessageBox = std::move(handler); }
GuiLog& Gui() {
    static GuiLog log;
    return log;
}
void ResetGui() {
    gMessageBox = nullptr;
    Gui() = GuiLog{};
}
}  // namespace portable

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    return gMessageBox ? gMessageBox({text, caption, style}) : IdOk;
}

void Post(std::function<void()> work) { gQueue.push_back(std::move(work)); }
void EndProcess(int exitCode) { std::_Exit(exitCode); }
void PostQuit() { gQueue.push_back([] { throw Quit{}; }); }

void RunMessageLoop() {
    try {
        while (!gQueue.empty()) {
            auto work = std::move(gQueue.front());
            gQueue.pop_front();
            work();
        }
    } catch (const Quit&) {
    }
}

bool WinHelp(const std::string& helpFile, unsigned command, unsigned long) {
    portable::Gui().helpCalls.push_back(helpFile + "|" + std::to_string(command));
    return true;
}
}  // namespace platform
