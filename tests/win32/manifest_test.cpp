// The program's manifest in effect, as the system reads it from this test program (which
// carries the same resources): the UTF-8 code page, common controls 6, the DPI awareness
// settings in the namespaces the system looks them up in, and the Windows versions it names.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "unix_side.h"

namespace {
TEST(Manifest, CodePageIsUtf8) { EXPECT_EQ(GetACP(), 65001u); }

TEST(Manifest, ButtonsAreThoseOfCommonControlsSix) {
    // Only the version 6 button answers for its ideal size; user32's own leaves it to the
    // default procedure. (Wine's comctl32 calls itself 5.81 in either version.)
    ASSERT_TRUE(unixside::HasDisplay()) << unixside::kNoDisplay;
    InitCommonControls();
    HWND button = CreateWindowExA(0, "BUTTON", "OK", WS_POPUP | BS_PUSHBUTTON, 0, 0, 60, 20, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(button);
    SIZE ideal{};
    EXPECT_TRUE(SendMessageA(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_GT(ideal.cx, 0);
    DestroyWindow(button);
}

// Wine makes every process per-monitor aware whatever its manifest says, so the settings are
// read back instead: a setting in the wrong namespace is not found, as Windows would not find it.
TEST(Manifest, WindowsSettingsAreWhereTheSystemLooks) {
    const struct { const char* what; const wchar_t* ns; const wchar_t* name; std::wstring want; } rows[] = {
        {"per monitor, v2 first", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
        {"per monitor before Windows 10 1607", L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware",
         L"true/pm"},
        {"UTF-8", L"http://schemas.microsoft.com/SMI/2019/WindowsSettings", L"activeCodePage", L"UTF-8"},
    };
    // From Windows 7 on; the build targets older systems, which do not declare it.
    using QuerySettings = BOOL(WINAPI*)(DWORD, HANDLE, const wchar_t*, const wchar_t*, wchar_t*, SIZE_T, SIZE_T*);
    const auto query = reinterpret_cast<QuerySettings>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryActCtxSettingsW")));
    ASSERT_TRUE(query);
    for (const auto& r : rows) {
        wchar_t value[64] = {};
        SIZE_T length = 0;
        EXPECT_TRUE(query(0, nullptr, r.ns, r.name, value, 64, &length)) << r.what;
        EXPECT_TRUE(std::wstring(value) == r.want) << r.what;
    }
}

TEST(Manifest, NamesWindowsSevenToEleven) {
    // The system's record of one supportedOS entry (its layout since Windows 10).
    struct Element {
        GUID id;
        DWORD type;  // 1: an operating system
        ULONGLONG maxVersionTested;
    };
    struct {
        DWORD count;
        Element elements[8];
    } info{};
    SIZE_T size = 0;
    ASSERT_TRUE(QueryActCtxW(QUERY_ACTCTX_FLAG_NO_ADDREF, nullptr, nullptr, CompatibilityInformationInActivationContext,
                             &info, sizeof info, &size));
    const struct { const char* system; GUID id; } rows[] = {
        {"Windows 7", {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}}},
        {"Windows 8", {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}}},
        {"Windows 8.1", {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}}},
        {"Windows 10 and 11", {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}}},
    };
    ASSERT_EQ(info.count, std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_TRUE(IsEqualGUID(info.elements[i].id, rows[i].id)) << rows[i].system;
        EXPECT_EQ(info.elements[i].type, 1u) << rows[i].system;
    }
}
}  // namespace
