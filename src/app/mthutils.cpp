// Integer helpers of the tray application.
#include "app/mthutils.h"

int PreInc(int& value) {
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    value = static_cast<int>(static_cast<unsigned>(value) + 1u);
    return value;
}
