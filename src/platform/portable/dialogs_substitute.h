// Scripted answers for the choice dialog of the portable backend, for tests.
#pragma once
#include <functional>

#include "platform/dialogs.h"

namespace platform::portable {
// The handler sees the dialog as shown, may change its itemIndex and returns IdOk or IdCancel.
// Without one, the dialog ends with IdCancel and its first choice.
void SetChoiceDialogHandler(std::function<int(ChoiceDialog&)> handler);
}  // namespace platform::portable
