// The timer peer: a system timer whose callback makes the model's timer elapse.
#include <map>

#include "framework/Application.h"
#include "framework/ExtCtrls.h"
#include "framework/win32/peers.h"

namespace framework::win32 {
namespace {
std::map<UINT_PTR, TTimer*>& Running() {
    static std::map<UINT_PTR, TTimer*> running;
    return running;
}

void CALLBACK Elapsed(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Running().find(id);
    if (it == Running().end()) return;
    TTimer* timer = it->second;
    Application->Guard([timer] { timer->Timer(); });
}

class TimerPeer : public TTimerPeer {
public:
    ~TimerPeer() override { Kill(); }
    void Start(TTimer& timer) override {
        Kill();
        FId = SetTimer(nullptr, 0, timer.Interval(), Elapsed);
        if (FId) Running()[FId] = &timer;
    }
    void Stop(TTimer&) override { Kill(); }

private:
    void Kill() {
        if (!FId) return;
        KillTimer(nullptr, FId);
        Running().erase(FId);
        FId = 0;
    }
    UINT_PTR FId = 0;
};
}  // namespace

std::unique_ptr<TTimerPeer> MakeTimerPeer() { return std::make_unique<TimerPeer>(); }
}  // namespace framework::win32
