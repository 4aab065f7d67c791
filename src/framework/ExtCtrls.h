// Panel, image and timer models.
#pragma once
#include <memory>

#include "framework/Controls.h"
#include "framework/Graphics.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A coloured rectangle framed by up to two bevels, each 1 pixel wide (a whole number of pixels
// at a higher DPI: 2 from 192): the outer one on the edge, the inner one just inside it.
// Children are drawn on it.
class TPanel : public TControl {
public:
    explicit TPanel(TComponent* AOwner) : TControl(AOwner) {}
    TBevelCut BevelOuter = TBevelCut::bvRaised;
    TBevelCut BevelInner = TBevelCut::bvNone;
};

// Shows a picture at its own size, taken as a size at 96 DPI like the layout, and so scaled with
// it and nothing else: centred in the control's area when Center is set (an oversized picture
// is cut evenly on both sides), otherwise from the area's top-left corner; always clipped to
// the area. A picture change repaints the control.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);
    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    bool Center = false;

private:
    TPicture FPicture;
};

class TTimer;

// The window-system side of a timer: a running countdown of the timer's interval that calls
// TTimer::Timer each time it elapses.
class TTimerPeer {
public:
    virtual ~TTimerPeer() = default;
    virtual void Start(TTimer& timer) = 0;  // (re)start the countdown from now
    virtual void Stop(TTimer& timer) = 0;
};

// Fires OnTimer every Interval milliseconds while Enabled. Defaults: enabled, 1000 ms.
// Setting a different interval while running restarts the countdown from now; setting the
// interval it already has, or enabling a running timer, changes nothing. Stopping keeps the
// interval. An interval of 0 never fires. Without a peer (unit tests) nothing counts down:
// call Timer() to make it elapse.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner) : TComponent(AOwner) {}
    ~TTimer() override;

    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool on);

    TNotifyEvent OnTimer;
    // The countdown elapsed: fires OnTimer if the timer is still enabled.
    void Timer();

    // Gives the timer its peer (owned); a running timer starts counting at once.
    void AdoptPeer(std::unique_ptr<TTimerPeer> peer);
    TTimerPeer* Peer() const { return FPeer.get(); }

private:
    void Restart();
    unsigned FInterval = 1000;
    bool FEnabled = true;
    std::unique_ptr<TTimerPeer> FPeer;
};
