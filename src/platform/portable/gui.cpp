// Headless GUI services: a queue for the message loop, scripted answers for dialogs, the help
// viewer's requests recorded.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "platform/gui.h"
#include "platform/portable/portable.h"
#include "platform/portable/reset_parts.h"

namespace platform {
namespace {
std::function<int(const portable::MessageBoxCall&)> gMessageBox;
// Other threads post too.
std::mutex gQueueLock;
std::condition_variable gQueued;
std::deque<std::function<void()>> gQueue;
struct Quit {};

void Queue(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> guard(gQueueLock);
        gQueue.push_back(std::move(work));
    }
    gQueued.notify_all();
}
}  // namespace

namespace portable {
void SetMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler) { gMessageBox = std::move(handler); }
GuiLog& Gui() {
    static GuiLog log;
    return log;
}
bool WaitForPosted(unsigned milliseconds) {
    std::unique_lock<std::mutex> guard(gQueueLock);
    return gQueued.wait_for(guard, std::chrono::milliseconds(milliseconds), [] { return !gQueue.empty(); });
}
void ResetGui() {
    gMessageBox = nullptr;
    Gui() = GuiLog{};
}
}  // namespace portable

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    return gMessageBox ? gMessageBox({text, caption, style}) : IdOk;
}

void Post(std::function<void()> work) { Queue(std::move(work)); }
void EndProcess(int exitCode) { std::_Exit(exitCode); }
void PostQuit() { Queue([] { throw Quit{}; }); }

void RunMessageLoop() {
    try {
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard<std::mutex> guard(gQueueLock);
                if (gQueue.empty()) return;
                work = std::move(gQueue.front());
                gQueue.pop_front();
            }
            work();  // unlocked: work may post more
        }
    } catch (const Quit&) {
    }
}

bool WinHelp(const std::string& helpFile, unsigned command, unsigned long) {
    portable::Gui().helpCalls.push_back(helpFile + "|" + std::to_string(command));
    return true;
}
}  // namespace platform
