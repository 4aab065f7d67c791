// Files, directories and directory search over POSIX.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/portable/portable.h"
#include "platform/portable/reset_parts.h"
#include "platform/portable/text.h"
#include "platform/search_filter.h"

namespace platform {
const char kPathDelim = '/';

namespace {
struct Directories {
    std::string windows = "/var/tmp";
    std::string exe = "./";
};
Directories gDirs;
}  // namespace

namespace portable {
void SetWindowsDirectory(const std::string& dir) { gDirs.windows = dir; }
void SetExeDirectory(const std::string& dir) { gDirs.exe = dir; }
void ResetDirectories() { gDirs = {}; }

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*") return true;  // the Windows reading: every name
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || ascii::Lower(pattern[p]) == ascii::Lower(name[n]))) {
            ++p; ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++; mark = n;
        } else if (star != std::string::npos) {
            p = star + 1; n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}
}  // namespace portable

std::string WindowsDirectory() { return gDirs.windows; }
std::string ExeDirectory() { return gDirs.exe; }
std::string ProgramFile() { return gDirs.exe + "quorvel.exe"; }

std::vector<DirEntry> FindFiles(const std::string& pattern, std::uint32_t filter) {
    std::vector<DirEntry> result;
    size_t cut = pattern.find_last_of("/\\");
    std::string dir = cut == std::string::npos ? "." : pattern.substr(0, cut);
    std::string wild = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    if (dir.empty()) dir = "/";
    DIR* d = opendir(dir.c_str());
    if (!d) return result;
    // Each entry is looked up relative to the open directory, once: a short lookup instead of
    // walking the whole path (the Favorites reader searches every folder of a large tree).
    const int fd = dirfd(d);
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (!portable::WildcardMatch(wild, name)) continue;
        struct stat st;
        if (fstatat(fd, e->d_name, &st, 0) != 0) continue;
        std::uint32_t attr = 0;
        if (S_ISDIR(st.st_mode)) attr |= faDirectory; else attr |= faArchive;
        if (name[0] == '.' && name != "." && name != "..") attr |= faHidden;
        // Read-only is a property of the file, as on Windows, not of who asks (access() would
        // call every file writable for root); it also spares a call per entry.
        if (!S_ISDIR(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attr |= faReadOnly;
        if (PassesAttributeFilter(attr, filter)) result.push_back({name, attr});
    }
    closedir(d);
    return result;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string& data, std::uint64_t most) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > most) {
        close(fd);
        return false;
    }
    data.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    bool ok = true;
    while (got < data.size()) {
        ssize_t n = read(fd, &data[got], data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;  // a file that shrank meanwhile is read as it now ends
        got += static_cast<size_t>(n);
    }
    close(fd);
    data.resize(got);
    return ok;
}

bool CopyFileShared(const std::string& from, const std::string& to, const std::function<bool()>& betweenBlocks) {
    const int in = open(from.c_str(), O_RDONLY);
    if (in < 0) return false;
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0) { close(in); return false; }
    std::vector<char> block(256 * 1024);
    bool ok = true;
    for (;;) {
        ssize_t got = read(in, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) { ok = got == 0; break; }
        for (ssize_t put = 0; ok && put < got;) {
            const ssize_t n = write(out, block.data() + put, static_cast<size_t>(got - put));
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            put += n > 0 ? n : 0;
        }
        if (ok && betweenBlocks) ok = betweenBlocks();
        if (!ok) break;
    }
    close(in);
    return close(out) == 0 && ok;
}

bool WriteWholeFile(const std::string& path, const std::string& data) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    size_t put = 0;
    while (put < data.size()) {
        ssize_t n = write(fd, data.data() + put, data.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) { close(fd); return false; }
        put += static_cast<size_t>(n);
    }
    return close(fd) == 0;
}

struct InputFile::Impl { int fd; };
InputFile::InputFile() = default;
InputFile::~InputFile() { Close(); }
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
bool InputFile::IsOpen() const { return impl != nullptr; }

void InputFile::Open(const std::string& path) {
    Close();
    int fd = open(path.c_str(), O_RDONLY);
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) { close(fd); fd = -1; errno = EISDIR; }
    if (fd < 0) throw EInOutError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    impl = std::make_unique<Impl>(Impl{fd});
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    if (!impl) throw EInOutError("File not open");
    for (;;) {
        ssize_t n = read(impl->fd, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) throw EInOutError(std::string("Read error: ") + std::strerror(errno));
    }
}

void InputFile::Close() {
    if (impl) { close(impl->fd); impl.reset(); }
}
}  // namespace platform
