// Files, directories and directory search over POSIX.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    // An entry's kind comes with the listing on most file systems; only where it does not (or
    // for a link, which counts as what it points to) is it looked up, relative to the open
    // directory: a stat per entry was a fifth of reading a large Favorites tree. The stand-in
    // reports no read-only flag, which nothing of the program asks of a search.
    const int fd = dirfd(d);
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (!portable::WildcardMatch(wild, name)) continue;
        bool directory = e->d_type == DT_DIR;
        if (e->d_type != DT_DIR && e->d_type != DT_REG) {
            struct stat st;
            if (fstatat(fd, e->d_name, &st, 0) != 0) continue;
            directory = S_ISDIR(st.st_mode);
        }
        std::uint32_t attr = directory ? faDirectory : faArchive;
        if (name[0] == '.' && name != "." && name != "..") attr |= faHidden;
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
    // The first block goes to the stack, and a stat sizes the rest only once a file outgrows
    // it: most files read are shortcuts and profiles of a few hundred bytes, whose stat and
    // zeroed block cost as much as their read. A directory fails its first read.
    char first[4096];
    ssize_t n;
    while ((n = read(fd, first, sizeof first)) < 0 && errno == EINTR) {
    }
    if (n < 0 || static_cast<std::uint64_t>(n) > most) {
        close(fd);
        return false;
    }
    bool ok = true;
    if (static_cast<size_t>(n) < sizeof first) {
        data.assign(first, static_cast<size_t>(n));
    } else {
        struct stat st;
        const std::uint64_t size = fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
        if (size > most) {  // told by its size before the rest is read
            close(fd);
            return false;
        }
        data.assign(first, sizeof first);
        size_t got = data.size();
        // One byte more than the file holds, so that its end is seen without growing again.
        data.resize(std::max(static_cast<size_t>(size) + 1, 2 * got));
        for (;;) {
            if (got == data.size()) data.resize(2 * got);
            n = read(fd, &data[got], data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;  // a file that shrank meanwhile is read as it now ends
            got += static_cast<size_t>(n);
        }
        data.resize(got);
        ok = ok && got <= most;  // one that grew past it meanwhile
    }
    close(fd);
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
