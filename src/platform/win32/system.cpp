// Metrics, locale collation, clock and regional separators from Win32.
#include <windows.h>

#include "platform/system.h"

namespace platform {
int MenuRowHeight() { return GetSystemMetrics(SM_CYMENU); }
int FullScreenClientHeight() { return GetSystemMetrics(SM_CYFULLSCREEN); }

bool HighContrast() {
    HIGHCONTRASTA hc{};
    hc.cbSize = sizeof hc;
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

int CompareTextLocale(const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                          b.data(), static_cast<int>(b.size())) - CSTR_EQUAL;
}

std::string SortKeyLocale(const std::string& text) {
    const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
    const int length = static_cast<int>(text.size());
    const int size = LCMapStringA(LOCALE_USER_DEFAULT, flags, text.data(), length, nullptr, 0);
    std::string key(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) LCMapStringA(LOCALE_USER_DEFAULT, flags, text.data(), length, key.data(), size);
    return key;
}

LocalTime Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

namespace {
std::string LocaleText(LCTYPE what, const char* fallback) {
    char buf[16];
    int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, what, buf, sizeof buf);
    return n > 1 ? std::string(buf, static_cast<size_t>(n - 1)) : fallback;
}
}  // namespace
std::string TimeSeparator() { return LocaleText(LOCALE_STIME, ":"); }
std::string DateSeparator() { return LocaleText(LOCALE_SDATE, "/"); }
}  // namespace platform
