// Headless choice dialog: a test's handler stands in for the user.
#include "platform/portable/dialogs_substitute.h"

#include "platform/gui.h"
#include "platform/portable/reset_parts.h"

namespace platform {
namespace {
std::function<int(ChoiceDialog&)> gHandler;
}

namespace portable {
void SetChoiceDialogHandler(std::function<int(ChoiceDialog&)> handler) { gHandler = std::move(handler); }
void ResetDialogs() { gHandler = nullptr; }
}  // namespace portable

int ShowChoiceDialog(ChoiceDialog& dialog) { return gHandler ? gHandler(dialog) : IdCancel; }
}  // namespace platform
