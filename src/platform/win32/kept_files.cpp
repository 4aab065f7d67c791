// The program's own kept files: the replacement by a flushed file moved over the old one.
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/win32/scoped_handle.h"

namespace platform {

bool MakeFolder(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) || DirectoryExists(path);
}

bool ReplaceWholeFile(const std::string& path, const std::string& data) {
    const std::string next = path + "." + std::to_string(GetCurrentProcessId()) + ".new";
    bool written = false;
    {
        win32::ScopedFile file(CreateFileA(next.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        DWORD put = 0;
        written = (data.empty() || (WriteFile(file.Get(), data.data(), static_cast<DWORD>(data.size()), &put, nullptr) &&
                                    put == data.size())) &&
                  FlushFileBuffers(file.Get());
        written = CloseHandle(file.Release()) && written;
    }
    if (!written || !MoveFileExA(next.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(next.c_str());
        return false;
    }
    return true;
}

bool RenameOver(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool RemoveFile(const std::string& path) {
    if (DeleteFileA(path.c_str())) return true;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace platform
