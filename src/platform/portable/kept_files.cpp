// The program's own kept files without Windows: the replacement by a flushed file renamed over
// the old one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/kept_files.h"

namespace platform {
bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0 || DirectoryExists(path); }

bool ReplaceWholeFile(const std::string& path, const std::string& data) {
    const std::string next = path + "." + std::to_string(::getpid()) + ".new";
    const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t put = 0;
    while (put < data.size()) {
        const ssize_t n = ::write(fd, data.data() + put, data.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        put += static_cast<std::size_t>(n);
    }
    const bool written = put == data.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(next.c_str(), path.c_str()) != 0) {
        ::unlink(next.c_str());
        return false;
    }
    return true;
}

bool RenameOver(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

}  // namespace platform
