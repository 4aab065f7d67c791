// Folder change notifications over Linux inotify, with an eventfd for Stop, Nudge and the
// changes tests report; file stamps from stat.
#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <map>
#include <mutex>
#include <set>

#include "platform/folder_watch.h"
#include "platform/portable/portable.h"

namespace platform {
namespace {
constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                   IN_CLOSE_WRITE | IN_ATTRIB | IN_ONLYDIR;
constexpr std::size_t kMaxFolders = 63;  // as many as a Windows wait takes beside its own event

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> Subfolders(const std::string& path) {
    std::vector<std::string> found;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            const std::string child = path + "/" + name;
            struct stat st;
            if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) found.push_back(child);
        }
        closedir(d);
    }
    return found;
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd(fd) {}
    ~Fd() {
        if (fd >= 0) close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

// What ReportFolderChange needs of a watch, under 'lock'.
struct Reports {
    std::mutex lock;
    std::vector<WatchedFolder> armed;  // as given to Arm; an empty path: left out
    std::set<std::size_t> reported;
    Fd wake{eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)};

    void Signal() {
        const std::uint64_t one = 1;
        (void)!write(wake.Get(), &one, sizeof one);
    }
};

// Every watch alive.
std::mutex gWatchesLock;
std::set<Reports*> gWatches;
}  // namespace

struct FolderWatch::Impl : Reports {
    std::unique_ptr<Fd> notify;  // one instance per Arm: closing it drops every watch at once
    std::atomic<bool> stopped{false};
    std::atomic<bool> nudged{false};

    struct Watched { std::string path; std::vector<std::size_t> indexes, subtreeIndexes; };
    std::map<int, Watched> watches;  // by inotify watch descriptor

    bool Add(const std::string& path, std::size_t index, bool subtree);
    void Take(std::set<std::size_t>& changed);
};

// Watches 'top' for the folder 'index', and with 'subtree' every folder below it too (without
// recursion: the depth is the file system's to choose). False when 'top' cannot be watched.
bool FolderWatch::Impl::Add(const std::string& top, std::size_t index, bool subtree) {
    std::vector<std::string> pending{top};
    bool topWatched = false;
    for (bool first = true; !pending.empty(); first = false) {
        const std::string path = std::move(pending.back());
        pending.pop_back();
        const int wd = inotify_add_watch(notify->Get(), path.c_str(), kChanges);
        if (wd < 0) continue;
        topWatched = topWatched || first;
        Watched& w = watches[wd];  // the same folder reached twice has one descriptor
        w.path = path;
        std::vector<std::size_t>& to = subtree ? w.subtreeIndexes : w.indexes;
        if (std::find(to.begin(), to.end(), index) != to.end()) continue;
        to.push_back(index);
        if (subtree)
            for (std::string& child : Subfolders(path)) pending.push_back(std::move(child));
    }
    return topWatched;
}

// Reads every event queued, and watches the folders that appeared under a subtree watch.
void FolderWatch::Impl::Take(std::set<std::size_t>& changed) {
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = read(notify->Get(), buffer, sizeof buffer);
        if (n <= 0) return;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            if (e->mask & IN_Q_OVERFLOW) {  // events were lost: any folder may have changed
                for (const auto& [wd, w] : watches) {
                    changed.insert(w.indexes.begin(), w.indexes.end());
                    changed.insert(w.subtreeIndexes.begin(), w.subtreeIndexes.end());
                }
                continue;
            }
            auto found = watches.find(e->wd);
            if (found == watches.end()) continue;
            if (e->mask & IN_IGNORED) {
                watches.erase(found);
                continue;
            }
            const Watched w = found->second;  // Add below may grow the map
            changed.insert(w.indexes.begin(), w.indexes.end());
            changed.insert(w.subtreeIndexes.begin(), w.subtreeIndexes.end());
            if ((e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO)) && e->len > 0)
                for (std::size_t index : w.subtreeIndexes) Add(w.path + "/" + e->name, index, true);
        }
    }
}

FolderWatch::FolderWatch() : impl(std::make_unique<Impl>()) {
    std::lock_guard<std::mutex> guard(gWatchesLock);
    gWatches.insert(impl.get());
}

FolderWatch::~FolderWatch() {
    std::lock_guard<std::mutex> guard(gWatchesLock);
    gWatches.erase(impl.get());
}

std::size_t FolderWatch::Arm(const std::vector<WatchedFolder>& folders) {
    impl->watches.clear();
    impl->notify = std::make_unique<Fd>(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    const bool notifying = impl->notify->Get() >= 0;  // without inotify only reports arrive
    std::vector<WatchedFolder> armed(folders.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < folders.size() && count < kMaxFolders; ++i) {
        const std::string path = WithoutTrailingSlash(folders[i].path);
        if (!IsFolder(path)) continue;
        if (notifying && !impl->Add(path, i, folders[i].subtree)) continue;
        armed[i] = {path, folders[i].subtree};
        ++count;
    }
    std::lock_guard<std::mutex> guard(impl->lock);
    impl->armed = std::move(armed);
    impl->reported.clear();
    return count;
}

FolderWatch::Wake FolderWatch::Wait(unsigned timeoutMs, std::vector<std::size_t>& changed) {
    changed.clear();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (impl->stopped) return Wake::Stopped;
        std::set<std::size_t> found;
        {
            std::lock_guard<std::mutex> guard(impl->lock);
            found.swap(impl->reported);
        }
        if (impl->notify && impl->notify->Get() >= 0) impl->Take(found);
        if (!found.empty() || impl->nudged.exchange(false)) {
            changed.assign(found.begin(), found.end());
            return Wake::Changed;
        }
        int left = -1;
        if (timeoutMs != kForever) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start).count();
            if (spent >= timeoutMs) return Wake::TimedOut;
            left = static_cast<int>(std::min<long long>(timeoutMs - spent, INT_MAX));
        }
        pollfd fds[2] = {{impl->wake.Get(), POLLIN, 0}, {impl->notify ? impl->notify->Get() : -1, POLLIN, 0}};
        if (poll(fds, 2, left) > 0 && (fds[0].revents & POLLIN)) {
            std::uint64_t count;
            (void)!read(impl->wake.Get(), &count, sizeof count);
        }
    }
}

void FolderWatch::Stop() {
    impl->stopped = true;
    impl->Signal();
}

void FolderWatch::Nudge() {
    impl->nudged = true;
    impl->Signal();
}

namespace portable {
void ReportFolderChange(const std::string& path) {
    const std::string changed = WithoutTrailingSlash(path);
    std::lock_guard<std::mutex> guard(gWatchesLock);
    for (Reports* watch : gWatches) {
        std::lock_guard<std::mutex> inner(watch->lock);
        bool hit = false;
        for (std::size_t i = 0; i < watch->armed.size(); ++i) {
            const WatchedFolder& f = watch->armed[i];
            if (f.path.empty()) continue;
            const bool below = f.subtree && changed.size() > f.path.size() &&
                               changed.compare(0, f.path.size(), f.path) == 0 &&
                               (changed[f.path.size()] == '/' || f.path == "/");
            if (changed == f.path || below) {
                watch->reported.insert(i);
                hit = true;
            }
        }
        if (hit) watch->Signal();
    }
}
}  // namespace portable

FileStamp StampOf(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return {};
    return {true, static_cast<std::uint64_t>(st.st_size),
            static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000u + static_cast<std::uint64_t>(st.st_mtim.tv_nsec)};
}

}  // namespace platform
