// What Win32 tests under Wine need of the Unix side: running xdotool, xwininfo, ImageMagick or a
// shell script from inside the Windows process, and pumping messages while the X side acts.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace unixside {

inline std::string Env(const char* name) {
    char buf[1024];
    DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n && n < sizeof buf ? std::string(buf, n) : std::string();
}

// Windows, menus and the tray need an X display; without one a test fails with this advice
// rather than skipping, so that a run outside the wrapper cannot come out green.
inline constexpr const char* kNoDisplay =
    "no X display: run the Win32 tests under scripts/xvfb.sh (./scripts/xvfb.sh ctest --preset win32)";
inline bool HasDisplay() { return !Env("DISPLAY").empty(); }

// The Windows name of a Unix path (through drive Z:, which maps "/").
inline std::string DosPath(const std::string& unixPath) {
    std::string p = "Z:" + unixPath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

inline std::string ReadAll(const std::string& unixPath) {
    std::ifstream in(DosPath(unixPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A Unix folder of this test process's own. Process ids repeat across Wine prefixes, so runs
// in other prefixes on the same machine would share a folder named by the id alone (and remove
// it under each other); the counter's value tells them apart.
inline std::string ScratchDir(const std::string& kind) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return "/tmp/quorvel-" + kind + "-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(now.QuadPart);
}

// Takes and dispatches messages for a while, as the program's message loop would.
inline void Pump(int ms) {
    DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    while (static_cast<int>(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

// Takes and dispatches messages until 'done' holds or 'ms' have passed; whether it held.
template <class Done>
bool PumpUntil(Done done, int ms) {
    DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    while (!done()) {
        if (static_cast<int>(end - GetTickCount()) <= 0) return false;
        Pump(10);
    }
    return true;
}

// Runs commands through the Unix shell. Wine cannot wait on a Unix process, so a finished
// command leaves its output under a new name, which Run polls for.
class UnixSide {
public:
    UnixSide() : FDir(ScratchDir("unixside")) {
        Run("mkdir -p " + FDir);
    }
    ~UnixSide() { Start("rm -rf " + FDir); }
    const std::string& Dir() const { return FDir; }

    // Runs and waits up to 'seconds' without taking messages; the command's output (with its
    // errors). The command is given to sh in double quotes: write \" for a quote inside.
    std::string Run(const std::string& command, int seconds = 15) {
        const std::string out = FDir + "/out" + std::to_string(++FCount);
        Start("mkdir -p " + FDir + "; (" + command + ") > " + out + ".tmp 2>&1; mv " + out + ".tmp " + out);
        for (int i = 0; i < seconds * 100; ++i) {
            if (GetFileAttributesA(DosPath(out).c_str()) != INVALID_FILE_ATTRIBUTES) return ReadAll(out);
            Sleep(10);
        }
        ADD_FAILURE() << "Unix command did not finish: " << command;
        return "";
    }
    // Starts a command and returns at once.
    void Start(const std::string& command) {
        std::string line = "Z:\\bin\\sh -c \"" + command + "\"";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            ADD_FAILURE() << "cannot start: " << command;
            return;
        }
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }

    void Move(POINT p) { Run("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y)); }

    // Red, green, blue of one screen pixel, read from the X root window.
    COLORREF Pixel(POINT p) {
        std::string txt = Run("import -window root -crop 1x1+" + std::to_string(p.x) + "+" +
                              std::to_string(p.y) + " +repage -depth 8 rgb:- | od -An -tu1");
        int r = -1, g = -1, b = -1;
        std::istringstream(txt) >> r >> g >> b;
        return r < 0 ? CLR_INVALID : RGB(r, g, b);
    }

private:
    std::string FDir;
    int FCount = 0;
};

}  // namespace unixside
