// Starts the bystander program (tests/support/bystander), built beside the test programs, as
// another process, and waits for it.
#pragma once
#include <windows.h>

#include <string>

namespace bystander {

inline std::string Path() {
    char buf[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    const std::string self(buf, n);
    return self.substr(0, self.find_last_of('\\') + 1) + "bystander.exe";
}

// One run of it; the process is waited for by Wait or, at the latest, when this goes.
class Process {
public:
    explicit Process(const std::string& arguments) {
        std::string line = "\"" + Path() + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            CloseHandle(info.hThread);
        else
            info = {};
    }
    ~Process() { Wait(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return info.hProcess != nullptr; }
    DWORD Id() const { return info.dwProcessId; }
    // Its exit code: 0 when every command succeeded, else the system's error; -1 when it did not start.
    int Wait() {
        if (!info.hProcess) return code;
        WaitForSingleObject(info.hProcess, INFINITE);
        DWORD exit = 1;
        GetExitCodeProcess(info.hProcess, &exit);
        CloseHandle(info.hProcess);
        info.hProcess = nullptr;
        return code = static_cast<int>(exit);
    }

private:
    PROCESS_INFORMATION info{};
    int code = -1;
};

inline int Run(const std::string& arguments) { return Process(arguments).Wait(); }

}  // namespace bystander
