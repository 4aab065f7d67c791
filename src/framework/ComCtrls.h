// Progress bar model.
#pragma once
#include "framework/Controls.h"

// A bar showing Position within Min..Max (defaults 0, 100, position 0, step 10).
// The range refuses a maximum below the minimum (or a minimum above the maximum) with
// Exception "TProgressBar property out of range" and keeps its old values; an equal minimum
// and maximum is allowed. Position is kept inside the range. StepIt advances by Step; a
// position that would pass the maximum starts again from the minimum.
class TProgressBar : public TControl {
public:
    explicit TProgressBar(TComponent* AOwner) : TControl(AOwner) {}

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    int Step() const { return FStep; }
    void SetMin(int v);
    void SetMax(int v);
    void SetRange(int min, int max);
    void SetPosition(int v);
    void SetStep(int v);
    void StepIt();
    void StepBy(int delta);

private:
    int FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
};
