// Metrics, collation, clock and regional separators of the portable backend.
#include <ctime>

#include "platform/ascii.h"
#include "platform/system.h"
#include "platform/portable/portable.h"
#include "platform/portable/reset_parts.h"

namespace platform {
namespace {
struct System {
    int menuRow = 19, fullHeight = 749;
    std::string timeSep = ":", dateSep = "/";
    bool fixedNow = false, highContrast = false;
    LocalTime now{};
};
System gSystem;
}  // namespace

namespace portable {
void ResetSystem() { gSystem = {}; }
void SetMetrics(int menuRowHeight, int fullScreenClientHeight) {
    gSystem.menuRow = menuRowHeight;
    gSystem.fullHeight = fullScreenClientHeight;
}
void SetHighContrast(bool on) { gSystem.highContrast = on; }
void SetSeparators(const std::string& time, const std::string& date) { gSystem.timeSep = time; gSystem.dateSep = date; }
void SetNow(const LocalTime* fixed) {
    gSystem.fixedNow = fixed != nullptr;
    if (fixed) gSystem.now = *fixed;
}
}  // namespace portable

int MenuRowHeight() { return gSystem.menuRow; }
int FullScreenClientHeight() { return gSystem.fullHeight; }
bool HighContrast() { return gSystem.highContrast; }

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

std::string SortKeyLocale(const std::string& text) {
    std::string key(text);
    for (char& c : key) c = ascii::Upper(c);
    return key;
}

LocalTime Now() {
    if (gSystem.fixedNow) return gSystem.now;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
std::string TimeSeparator() { return gSystem.timeSep; }
std::string DateSeparator() { return gSystem.dateSep; }
}  // namespace platform
