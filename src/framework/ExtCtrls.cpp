// Image and timer rules.
#include "framework/ExtCtrls.h"

// Ties picture changes to the control's change notice, and starts or stops a timer's peer as its
// interval and enabled flag change.
TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    FPicture.OnChange = [this] { Changed(); };
}

TTimer::~TTimer() {
    if (FPeer && FEnabled) FPeer->Stop(*this);
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == FInterval) return;
    FInterval = ms;
    if (FEnabled) Restart();
}

void TTimer::SetEnabled(bool on) {
    if (on == FEnabled) return;
    FEnabled = on;
    Restart();
}

void TTimer::Restart() {
    if (!FPeer) return;
    // An interval of 0 stops the peer but leaves FEnabled true, so a later non-zero interval
    // starts counting again.
    if (FEnabled && FInterval > 0) FPeer->Start(*this);
    else FPeer->Stop(*this);
}

void TTimer::Timer() {
    if (FEnabled && OnTimer) OnTimer(this);
}

void TTimer::AdoptPeer(std::unique_ptr<TTimerPeer> peer) {
    if (FPeer) FPeer->Stop(*this);
    FPeer = std::move(peer);
    Restart();
}
