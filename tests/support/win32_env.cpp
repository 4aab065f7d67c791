// Test bed on the Win32 backend, under Wine: real files and the real registry.
#include <windows.h>

#include <cstring>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "TestEnv.h"
#include "platform/gui.h"

namespace testenv {
namespace {
// Read-only and hidden attributes stop deletion: they are cleared first. The listing is
// taken whole before anything in it goes. Tests go as deep as a path may be made, and a search
// pattern there is longer than the ANSI calls take: the wide calls with the long-path prefix
// reach every level.
void RemoveTree(const std::wstring& path) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::vector<std::pair<std::wstring, bool>> entries;  // name, is a directory
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                entries.emplace_back(name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    for (const auto& [name, isDir] : entries) {
        const std::wstring child = path + L"\\" + name;
        if (isDir) {
            RemoveTree(child);
        } else {
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(child.c_str());
        }
    }
    RemoveDirectoryW(path.c_str());
}

void RemoveTree(const std::string& path) {
    std::wstring wide(MAX_PATH, L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), MAX_PATH);
    if (n <= 1) return;
    wide.resize(static_cast<size_t>(n - 1));
    RemoveTree(L"\\\\?\\" + wide);
}

// The folder of this process; it outlives the exit handler that removes it.
std::string& Root() {
    static std::string root;
    return root;
}
}  // namespace

std::string TempDir() {
    if (Root().empty()) {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        Root() = std::string(base) + "quorvel-test-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(Root().c_str(), nullptr);
        std::atexit([] { RemoveTree(Root()); });
    }
    const std::string& root = Root();
    // Process ids come back under Wine: skip folders an earlier run left behind.
    static int counter = 0;
    for (;;) {
        std::string dir = root + "\\d" + std::to_string(++counter);
        if (CreateDirectoryA(dir.c_str(), nullptr)) return dir;
    }
}
std::string Join(const std::string& dir, const std::string& name) { return dir + "\\" + name; }
void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void MakeDir(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }
void RemoveFile(const std::string& path) { DeleteFileA(path.c_str()); }
void RemoveDir(const std::string& path) { RemoveDirectoryA(path.c_str()); }
void SetReadOnly(const std::string& path, bool readOnly) {
    DWORD a = GetFileAttributesA(path.c_str());
    SetFileAttributesA(path.c_str(), readOnly ? (a | FILE_ATTRIBUTE_READONLY) : (a & ~FILE_ATTRIBUTE_READONLY));
}
void SetHidden(const std::string& path) {
    SetFileAttributesA(path.c_str(), GetFileAttributesA(path.c_str()) | FILE_ATTRIBUTE_HIDDEN);
}
namespace {
HKEY Root(platform::RootKey r) { return r == platform::RootKey::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }
REGSAM ViewFlag(RegistryView view) { return view == RegistryView::Bits64 ? KEY_WOW64_64KEY : 0; }
}
void SetRegValue(platform::RootKey root, const std::string& key, const std::string& name,
                 unsigned type, const std::string& data, RegistryView view) {
    HKEY h;
    RegCreateKeyExA(Root(root), key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | ViewFlag(view), nullptr, &h, nullptr);
    std::string bytes = data;
    if (type == REG_SZ || type == REG_EXPAND_SZ) bytes.push_back('\0');
    RegSetValueExA(h, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(h);
}
void CreateRegKey(platform::RootKey root, const std::string& key, RegistryView view) {
    HKEY h;
    RegCreateKeyExA(Root(root), key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | ViewFlag(view), nullptr, &h, nullptr);
    RegCloseKey(h);
}
void DeleteRegValue(platform::RootKey root, const std::string& key, const std::string& name, RegistryView view) {
    HKEY h;
    if (RegOpenKeyExA(Root(root), key.c_str(), 0, KEY_SET_VALUE | ViewFlag(view), &h) != ERROR_SUCCESS) return;
    RegDeleteValueA(h, name.c_str());
    RegCloseKey(h);
}
void DeleteRegTree(platform::RootKey root, const std::string& key, RegistryView view) {
    // Depth first: RegDeleteKey refuses keys that still have subkeys.
    HKEY h;
    if (RegOpenKeyExA(Root(root), key.c_str(), 0, KEY_ALL_ACCESS | ViewFlag(view), &h) == ERROR_SUCCESS) {
        char name[256];
        for (;;) {
            DWORD len = sizeof name;
            if (RegEnumKeyExA(h, 0, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            DeleteRegTree(root, key + "\\" + name, view);
        }
        RegCloseKey(h);
    }
    RegDeleteKeyExA(Root(root), key.c_str(), ViewFlag(view), 0);
}
bool HasTwoRegistryViews() {
    BOOL wow64 = FALSE;  // a 32-bit process on a 64-bit system
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}
void SetEnvironmentValue(const std::string& name, const std::string& value) {
    SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
}
std::string UseFreshWindowsDir() {
    char buf[MAX_PATH];
    GetWindowsDirectoryA(buf, MAX_PATH);
    return buf;
}
bool IsWine() { return true; }

namespace {
const std::function<bool()>* gLoopDone = nullptr;
DWORD gLoopEnd = 0;
void CALLBACK CheckLoopDone(HWND, UINT, UINT_PTR, DWORD) {
    if ((*gLoopDone)() || static_cast<LONG>(GetTickCount() - gLoopEnd) >= 0) platform::PostQuit();
}
}  // namespace

bool RunMessageLoopUntil(const std::function<bool()>& done, unsigned timeoutMs) {
    gLoopDone = &done;
    gLoopEnd = GetTickCount() + timeoutMs;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, CheckLoopDone);
    platform::RunMessageLoop();
    KillTimer(nullptr, timer);
    gLoopDone = nullptr;
    return done();
}

namespace {
std::function<int(const ShownBox&)> gAnswer;
UINT_PTR gAnswerTimer = 0;

BOOL CALLBACK AnswerIfBox(HWND hwnd, LPARAM) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(hwnd)) return TRUE;
    char text[2048] = {}, caption[256] = {};
    GetDlgItemTextA(hwnd, 0xFFFF, text, sizeof text);  // a message box's text control
    GetWindowTextA(hwnd, caption, sizeof caption);
    const int button = gAnswer({text, caption, 0});
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    ShowWindow(hwnd, SW_HIDE);  // answered once, even if the timer comes again first
    return TRUE;
}

void CALLBACK LookForBoxes(HWND, UINT, UINT_PTR, DWORD) {
    if (gAnswer) EnumThreadWindows(GetCurrentThreadId(), AnswerIfBox, 0);
}
}  // namespace

void AnswerMessageBoxes(std::function<int(const ShownBox&)> handler) {
    gAnswer = std::move(handler);
    if (gAnswer && !gAnswerTimer) gAnswerTimer = SetTimer(nullptr, 0, 50, LookForBoxes);
    if (!gAnswer && gAnswerTimer) {
        KillTimer(nullptr, gAnswerTimer);
        gAnswerTimer = 0;
    }
}

namespace {
HWND gHelpViewer = nullptr;
std::vector<std::string> gHelpRequests;

// WinHelpA sends its request as a block: size, command, data, reserved, then the offset of the
// file name from the block's start.
LRESULT CALLBACK HelpViewerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_COPYDATA) return DefWindowProcA(hwnd, msg, wp, lp);
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    const auto* block = static_cast<const unsigned char*>(copy->lpData);
    WORD command, fileOffset;
    std::memcpy(&command, block + 2, sizeof command);
    std::memcpy(&fileOffset, block + 12, sizeof fileOffset);
    gHelpRequests.push_back(std::string(reinterpret_cast<const char*>(block + fileOffset)) + "|" +
                            std::to_string(command));
    return TRUE;
}
}  // namespace

HelpViewerStandIn::HelpViewerStandIn() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HelpViewerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MS_WINHELP";
    RegisterClassA(&wc);
    gHelpRequests.clear();
    gHelpViewer = CreateWindowA("MS_WINHELP", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
}
HelpViewerStandIn::~HelpViewerStandIn() {
    DestroyWindow(gHelpViewer);
    gHelpViewer = nullptr;
}
std::vector<std::string> HelpViewerStandIn::Requests() const { return gHelpRequests; }
}  // namespace testenv
