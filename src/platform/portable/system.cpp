// Metrics, collation, clock and regional separators of the portable backend.
#include <ctime>

#include "platform/ascii.h"
#include "platform/platform.h"
#include "platform/portable/portable.h"

namespace platform {
namespace {
int gMenuRow = 19, gFullHeight = 749;
std::string gTimeSep = ":", gDateSep = "/";
bool gFixedNow = false;
LocalTime gNow{};
}  // namespace

namespace portable {
void SetMetrics(int menuRowHeight, int fullScreenClientHeight) {
    gMenuRow = menuRowHeight;
    gFullHeight = fullScreenClientHeight;
}
void SetSeparators(const std::string& time, const std::string& date) { gTimeSep = time; gDateSep = date; }
void SetNow(const LocalTime* fixed) {
    gFixedNow = fixed != nullptr;
    if (fixed) gNow = *fixed;
}
}  // namespace portable

int MenuRowHeight() { return gMenuRow; }
int FullScreenClientHeight() { return gFullHeight; }

int CompareTextLocale(const std::string& a, const std::string& b) {
    // Without a locale collation, ASCII letters fold and other bytes compare by value.
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(ascii::Upper(a[i]));
        const auto y = static_cast<unsigned char>(ascii::Upper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

LocalTime Now() {
    if (gFixedNow) return gNow;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
std::string TimeSeparator() { return gTimeSep; }
std::string DateSeparator() { return gDateSep; }
}  // namespace platform
