// Progress bar range, position and stepping.
#include "framework/ComCtrls.h"

#include <algorithm>

#include "platform/Exception.h"

void TProgressBar::SetRange(int min, int max) {
    if (max < min) throw Exception("TProgressBar property out of range");
    if (min == FMin && max == FMax) return;
    FMin = min;
    FMax = max;
    FPosition = std::clamp(FPosition, FMin, FMax);
    Changed();
}

void TProgressBar::SetMin(int v) { SetRange(v, FMax); }
void TProgressBar::SetMax(int v) { SetRange(FMin, v); }

void TProgressBar::SetPosition(int v) {
    v = std::clamp(v, FMin, FMax);
    if (v == FPosition) return;
    FPosition = v;
    Changed();
}

void TProgressBar::SetStep(int v) { FStep = v; }

void TProgressBar::StepIt() { StepBy(FStep); }

void TProgressBar::StepBy(int delta) {
    long long next = static_cast<long long>(FPosition) + delta;
    if (next > FMax) next = FMin;
    SetPosition(static_cast<int>(next));
}
