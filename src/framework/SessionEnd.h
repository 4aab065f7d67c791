// The end of the Windows session (log-off or shut-down) as the program hears it.
#pragma once
#include <functional>

#include "platform/handles.h"

// A hidden top-level window that agrees to the end of the session and, when the session does
// end, calls onEnd. A cancelled end calls nothing. The system ends the process soon after
// onEnd returns, so onEnd is the last chance for an orderly end; it must not raise.
class TSessionEndWatch {
public:
    explicit TSessionEndWatch(std::function<void()> onEnd);
    ~TSessionEndWatch();
    TSessionEndWatch(const TSessionEndWatch&) = delete;
    TSessionEndWatch& operator=(const TSessionEndWatch&) = delete;

    platform::WindowRef Window() const { return FWindow; }

private:
    platform::WindowRef FWindow = 0;
};
