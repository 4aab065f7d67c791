// Session end watch: the question is always answered yes, the outcome acted upon when it ends.
#include "framework/SessionEnd.h"

#include <utility>

#include "platform/message_window.h"

TSessionEndWatch::TSessionEndWatch(std::function<void()> onEnd) {
    FWindow = platform::AllocateMessageWindow([this, onEnd = std::move(onEnd)](platform::WindowMessage& m) {
        if (m.Msg == platform::WmQueryEndSession) {
            m.Result = 1;
        } else if (m.Msg == platform::WmEndSession) {
            if (m.WParam) onEnd();
            m.Result = 0;
        } else {
            m.Result = platform::DefaultWindowProc(FWindow, m.Msg, m.WParam, m.LParam);
        }
    });
}

TSessionEndWatch::~TSessionEndWatch() { platform::DestroyMessageWindow(FWindow); }
