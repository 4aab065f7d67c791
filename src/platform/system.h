// System metrics, the high-contrast setting, collation, clock and regional separators of the platform
// boundary.
#pragma once
#include <string>

namespace platform {

int MenuRowHeight();           // SM_CYMENU
int FullScreenClientHeight();  // SM_CYFULLSCREEN
bool HighContrast();           // the high-contrast accessibility setting is on
// Case-insensitive comparison in the collation of the user's locale: <0, 0, >0.
int CompareTextLocale(const std::string& a, const std::string& b);
// The text's sort key in that collation: two texts have the same key exactly when
// CompareTextLocale finds them equal, so that the key may be hashed.
std::string SortKeyLocale(const std::string& text);

struct LocalTime { int year, month, day, hour, minute, second; };
LocalTime Now();
std::string TimeSeparator();  // the user's regional setting, ":" by default
std::string DateSeparator();  // "/" by default

}  // namespace platform
