// Files and directory search through the ANSI Win32 functions.
#include <windows.h>

#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/search_filter.h"
#include "platform/win32/scoped_handle.h"

namespace platform {
const char kPathDelim = '\\';

std::vector<DirEntry> FindFiles(const std::string& pattern, std::uint32_t filter) {
    std::vector<DirEntry> result;
    WIN32_FIND_DATAA fd;
    win32::ScopedFind search(FindFirstFileA(pattern.c_str(), &fd));
    if (!search) return result;
    do {
        std::uint32_t attr = fd.dwFileAttributes;
        if (PassesAttributeFilter(attr, filter)) result.push_back({fd.cFileName, attr});
    } while (FindNextFileA(search.Get(), &fd));
    return result;
}

bool FileExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {
// Another program's file: while it is open here, its owner may still write it, rename it, replace
// it through ReplaceFile or delete it (SQLite deletes its -wal). A rename over it stays refused
// while it is open, whatever the sharing: the system's rule.
win32::ScopedFile OpenShared(const std::string& path) {
    return win32::ScopedFile(CreateFileA(path.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}
std::string LastErrorText() {
    char buf[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             GetLastError(), 0, buf, sizeof buf, nullptr);
    while (n > 0 && (buf[n - 1] == '\r' || buf[n - 1] == '\n' || buf[n - 1] == '.')) --n;
    return std::string(buf, n);
}
}  // namespace

bool ReadWholeFile(const std::string& path, std::string& data, std::uint64_t most) {
    win32::ScopedFile file = OpenShared(path);
    if (!file) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file.Get(), &size) && size.QuadPart < 0x7FFFFFFF &&
              static_cast<std::uint64_t>(size.QuadPart) <= most;
    if (ok) {
        data.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        size_t total = 0;
        while (ok && total < data.size()) {
            ok = ReadFile(file.Get(), &data[total], static_cast<DWORD>(data.size() - total), &got, nullptr) != 0;
            if (got == 0) break;
            total += got;
        }
        data.resize(total);
    }
    return ok;
}

bool CopyFileShared(const std::string& from, const std::string& to, const std::function<bool()>& betweenBlocks) {
    win32::ScopedFile in = OpenShared(from);
    if (!in) return false;
    win32::ScopedFile out(CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return false;
    std::vector<char> block(256 * 1024);
    for (;;) {
        DWORD got = 0, put = 0;
        if (!ReadFile(in.Get(), block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) return false;
        if (got == 0) break;
        if (!WriteFile(out.Get(), block.data(), got, &put, nullptr) || put != got) return false;
        if (betweenBlocks && !betweenBlocks()) return false;
    }
    return CloseHandle(out.Release()) != 0;
}

bool WriteWholeFile(const std::string& path, const std::string& data) {
    win32::ScopedFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD put = 0;
    bool ok = data.empty() || (WriteFile(file.Get(), data.data(), static_cast<DWORD>(data.size()), &put, nullptr) &&
                               put == data.size());
    // A failed close can mean the data never reached the disk.
    return CloseHandle(file.Release()) && ok;
}

struct InputFile::Impl {
    win32::ScopedFile file;
};
InputFile::InputFile() = default;
InputFile::~InputFile() = default;
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
bool InputFile::IsOpen() const { return impl != nullptr; }
void InputFile::Close() { impl.reset(); }

void InputFile::Open(const std::string& path) {
    Close();
    win32::ScopedFile file = OpenShared(path);
    if (!file) throw EInOutError(LastErrorText());
    impl.reset(new Impl{std::move(file)});
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    if (!impl) throw EInOutError("File not open");
    DWORD got = 0;
    if (!ReadFile(impl->file.Get(), buffer, static_cast<DWORD>(size), &got, nullptr)) throw EInOutError(LastErrorText());
    return got;
}

std::string WindowsDirectory() {
    char buf[1001];
    UINT n = GetWindowsDirectoryA(buf, sizeof buf);
    if (n == 0 || n >= sizeof buf) return "";
    return std::string(buf, n);
}

std::string ProgramFile() {
    char buf[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    return std::string(buf, n);
}

std::string ExeDirectory() {
    std::string path = ProgramFile();
    return path.substr(0, path.find_last_of('\\') + 1);
}
}  // namespace platform
