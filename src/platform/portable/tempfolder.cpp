// Temporary folders over POSIX, named for the process that made them: mkdtemp makes the folder
// with mode 0700; a process's start comes from Linux's /proc.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/temp_folder_name.h"
#include "platform/tempfolder.h"

namespace platform {
namespace {
std::string TempBase() {
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

enum class Maker { Runs, Gone, Unknown };

// The process's start in clock ticks since boot (the 22nd field of its stat record, counted
// after the name in parentheses, which may hold anything), and whether it has ended unreaped.
Maker ReadStat(const std::string& pid, std::uint64_t& start) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string record;
    if (!in || !std::getline(in, record)) return Maker::Unknown;
    const std::size_t name = record.rfind(')');
    if (name == std::string::npos) return Maker::Unknown;
    std::istringstream fields(record.substr(name + 1));
    std::string state, skip;
    fields >> state;
    for (int i = 4; i < 22 && fields >> skip; ++i) {
    }
    if (!(fields >> start)) return Maker::Unknown;
    return state == "Z" ? Maker::Gone : Maker::Runs;
}

// 0 when it cannot be told.
std::uint64_t OwnStart() {
    static const std::uint64_t start = [] {
        std::uint64_t s = 0;
        return ReadStat("self", s) == Maker::Runs ? s : 0;
    }();
    return start;
}

Maker MakerOf(std::uint64_t pid, std::uint64_t start) {
    if (start == 0) return Maker::Unknown;  // made where the start could not be told
    if (pid == 0 || pid > static_cast<std::uint64_t>(INT32_MAX)) return Maker::Gone;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return Maker::Gone;
    std::uint64_t started = 0;
    const Maker maker = ReadStat(std::to_string(pid), started);
    if (maker != Maker::Runs) return maker;
    return started == start ? Maker::Runs : Maker::Gone;  // else the id is another process's now
}
}  // namespace

std::string MakeTempFolder() {
    std::string pattern = TempBase() + "/" + tempname::Stem(static_cast<std::uint64_t>(getpid()), OwnStart()) + "XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

void RemoveTempFolder(const std::string& path) {
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") unlink((path + "/" + name).c_str());
        }
        closedir(d);
    }
    rmdir(path.c_str());
}

void RemoveStaleTempFolders() {
    if (OwnStart() == 0) return;  // no starts to compare
    const std::string base = TempBase();
    std::vector<std::string> stale;
    if (DIR* d = opendir(base.c_str())) {
        while (dirent* e = readdir(d)) {
            std::uint64_t pid = 0, start = 0;
            if (!tempname::Parse(e->d_name, pid, start)) continue;
            const std::string path = base + "/" + e->d_name;
            struct stat st;
            // lstat: a link leads elsewhere.
            if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && MakerOf(pid, start) == Maker::Gone)
                stale.push_back(path);
        }
        closedir(d);
    }
    for (const std::string& path : stale) RemoveTempFolder(path);
}

}  // namespace platform
