// The load progress rule: what one progress change does to the bar and to its source's count.
#pragma once
#include <optional>
#include <string>

#include "bookmarks/ProgressSink.h"

struct TProgressChange {
    // Another status than at the change before: a new source started, the bar goes back to 0.
    bool restart = false;
    // With 'restart', for a status that names a source: the bar's new maximum.
    std::optional<int> maximum;
    // Without 'restart', for a status that names a source: its new count, to be stored under
    // its key in the settings file.
    std::optional<int> store;
};

// One progress change while 'status' is shown. 'lastStatus' is the status text at the change
// before; the caller sets it to status.text once the change is made. 'count' is the count of
// the status's source (nullptr when it names none), updated here.
TProgressChange ProgressChange(const TProgressStatus& status, const std::string& lastStatus, int* count);
