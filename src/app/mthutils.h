// Integer helpers of the tray application.
#pragma once

// Adds 1 to value in place and returns the new value. The largest value wraps to the smallest,
// as the counts it serves are read unchecked from the settings file.
int PreInc(int& value);
