// The load progress rule.
#include "app/progress_rule.h"

#include <algorithm>

#include "app/mthutils.h"

TProgressChange ProgressChange(const TProgressStatus& status, const std::string& lastStatus, int* count) {
    TProgressChange change;
    const bool counted = status.source && count;
    if (status.text != lastStatus) {
        change.restart = true;
        if (counted) {
            // The source's count from its last load is the bar's length; a count below the
            // bar's minimum is no valid maximum and shows as an empty bar.
            change.maximum = std::max(*count, 0);
            *count = 0;
        }
    } else if (counted) {
        change.store = PreInc(*count);
    }
    return change;
}
