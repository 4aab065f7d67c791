// Temporary folders under the user's own folder for temporary files (GetTempPath), named for the
// process that made them.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/temp_folder_name.h"
#include "platform/tempfolder.h"
#include "platform/win32/scoped_handle.h"

namespace platform {
namespace {
// With its trailing separator; "" when the system cannot say.
std::string TempBase() {
    char base[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof base, base);
    if (n == 0 || n > MAX_PATH) return std::string();
    std::string dir(base, n);
    if (dir.back() != '\\') dir += '\\';
    return dir;
}

// When the process started, in FILETIME units; false when it cannot be told.
bool StartOf(HANDLE process, std::uint64_t& start) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return false;
    start = (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
    return true;
}

enum class Maker { Runs, Gone, Unknown };
Maker MakerOf(std::uint64_t pid, std::uint64_t start) {
    if (pid > MAXDWORD) return Maker::Gone;
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) h = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, static_cast<DWORD>(pid));  // before Vista
    // No such process; any other refusal (another user's process) tells nothing.
    if (!h) return GetLastError() == ERROR_INVALID_PARAMETER ? Maker::Gone : Maker::Unknown;
    win32::ScopedKernelObject process(h);
    std::uint64_t started = 0;
    DWORD code = 0;
    if (!StartOf(process.Get(), started)) return Maker::Unknown;
    if (started != start) return Maker::Gone;  // the id is another process's now
    if (GetExitCodeProcess(process.Get(), &code) && code != STILL_ACTIVE) return Maker::Gone;  // ended, still held
    return Maker::Runs;
}
}  // namespace

std::string MakeTempFolder() {
    const std::string dir = TempBase();
    std::uint64_t start = 0;
    if (dir.empty() || !StartOf(GetCurrentProcess(), start)) return std::string();
    // A name that exists already is skipped, never reused.
    const std::string stem = dir + tempname::Stem(GetCurrentProcessId(), start);
    static std::atomic<unsigned> counter{0};  // more than one thread makes scratch folders
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string path = stem + std::to_string(++counter);
        if (CreateDirectoryA(path.c_str(), nullptr)) return path;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return std::string();
    }
    return std::string();
}

void RemoveTempFolder(const std::string& path) {
    WIN32_FIND_DATAA fd;
    {
        win32::ScopedFind search(FindFirstFileA((path + "\\*").c_str(), &fd));
        if (search) {
            do {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA((path + "\\" + fd.cFileName).c_str());
            } while (FindNextFileA(search.Get(), &fd));
        }
    }  // the search is closed before the folder goes
    RemoveDirectoryA(path.c_str());
}

void RemoveStaleTempFolders() {
    const std::string base = TempBase();
    if (base.empty()) return;
    std::vector<std::string> stale;
    WIN32_FIND_DATAA fd;
    {
        win32::ScopedFind search(FindFirstFileA((base + tempname::kPrefix + "*").c_str(), &fd));
        if (!search) return;
        do {
            std::uint64_t pid = 0, start = 0;
            const bool folder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                                !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);  // a link leads elsewhere
            if (folder && tempname::Parse(fd.cFileName, pid, start) && MakerOf(pid, start) == Maker::Gone)
                stale.push_back(base + fd.cFileName);
        } while (FindNextFileA(search.Get(), &fd));
    }
    for (const std::string& path : stale) RemoveTempFolder(path);
}

}  // namespace platform
