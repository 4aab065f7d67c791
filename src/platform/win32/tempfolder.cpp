// Temporary folders under the user's own folder for temporary files (GetTempPath).
#include <windows.h>

#include <atomic>
#include <string>

#include "platform/tempfolder.h"
#include "platform/win32/scoped_handle.h"

namespace platform {

std::string MakeTempFolder() {
    char base[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof base, base);
    if (n == 0 || n > MAX_PATH) return std::string();
    std::string dir(base, n);
    if (dir.back() != '\\') dir += '\\';
    // A name that exists already (another process, an earlier run) is skipped, never reused.
    const std::string stem = dir + "quorvel-" + std::to_string(GetCurrentProcessId()) + "-";
    static std::atomic<unsigned> counter{0};  // more than one thread makes scratch folders
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string path = stem + std::to_string(GetTickCount()) + "-" + std::to_string(++counter);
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

}  // namespace platform
