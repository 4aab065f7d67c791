// Search folding through the system's own Unicode tables, in UTF-16.
//
// FoldStringW with MAP_COMPOSITE splits an accented letter into its base and combining marks on
// every Windows from XP on (NormalizeString needs Vista); the marks U+0300-U+036F are then
// dropped. LCMapStringW with LCMAP_LOWERCASE in the invariant locale lowers every script alike
// on every machine, so a key folded on one system matches a query folded on another.
#include <windows.h>

#include "platform/unicode.h"


namespace platform {
namespace {
// The Latin, Greek and Cyrillic letters: only these lose their diacritics. Elsewhere (Hangul,
// for one) a decomposition would change what the character is.
bool LosesDiacritics(wchar_t c) {
    static constexpr struct { wchar_t lo, hi; } kRanges[] = {
        {0x00C0, 0x024F}, {0x1E00, 0x1EFF}, {0x2C60, 0x2C7F}, {0xA720, 0xA7FF}, {0xAB30, 0xAB6F},
        {0x0370, 0x03FF}, {0x1F00, 0x1FFF},
        {0x0400, 0x052F}, {0x1C80, 0x1C8F}, {0x2DE0, 0x2DFF}, {0xA640, 0xA69F},
    };
    for (const auto& r : kRanges)
        if (c >= r.lo && c <= r.hi) return true;
    return false;
}
bool IsMark(wchar_t c) { return c >= 0x0300 && c <= 0x036F; }
bool IsSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }

std::wstring Widen(std::string_view utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], n);
    return wide;
}

void AppendNarrow(std::string& out, const std::wstring& wide) {
    if (wide.empty()) return;
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    if (n <= 0) return;
    const std::size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[at], n, nullptr, nullptr);
}

}  // namespace

namespace detail {
void AppendFoldedRun(std::string& out, std::string_view run) {
    const std::wstring wide = Widen(run);
    std::wstring bare;
    bare.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size();) {
        std::size_t j = i;
        while (j < wide.size() && LosesDiacritics(wide[j])) ++j;
        if (j > i) {
            const int len = static_cast<int>(j - i);
            const int n = FoldStringW(MAP_COMPOSITE, wide.data() + i, len, nullptr, 0);
            std::wstring split(static_cast<size_t>(n > 0 ? n : 0), L'\0');
            if (n <= 0 || FoldStringW(MAP_COMPOSITE, wide.data() + i, len, &split[0], n) <= 0)
                split.assign(wide, i, j - i);
            for (wchar_t c : split)
                if (!IsMark(c)) bare += c;
            i = j;
        } else {
            if (!IsMark(wide[i])) bare += wide[i];
            ++i;
        }
    }
    // Lowered run by run between surrogates: a character outside the basic plane stays as it is.
    const LCID invariant = MAKELCID(MAKELANGID(LANG_INVARIANT, SUBLANG_NEUTRAL), SORT_DEFAULT);
    for (std::size_t i = 0; i < bare.size();) {
        std::size_t j = i;
        while (j < bare.size() && !IsSurrogate(bare[j])) ++j;
        if (j > i) {
            const int len = static_cast<int>(j - i);
            std::wstring lower(j - i, L'\0');
            if (LCMapStringW(invariant, LCMAP_LOWERCASE, bare.data() + i, len, &lower[0], len) == len)
                bare.replace(i, j - i, lower);
        }
        while (j < bare.size() && IsSurrogate(bare[j])) ++j;
        i = j;
    }
    for (wchar_t& c : bare)
        if (c == 0x03C2) c = 0x03C3;  // final sigma: no case mapping joins it to σ
    AppendNarrow(out, bare);
}
}  // namespace detail

}  // namespace platform
