// Folder change notifications over Linux inotify, with an eventfd for Stop, Nudge and the
// changes tests report, and folders that cannot be watched tried again between polls; file
// stamps from stat.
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
                                   IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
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
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<Fd> notify;  // one instance per Arm: closing it drops every watch at once
    std::atomic<bool> stopped{false};
    std::atomic<bool> nudged{false};

    struct Watched { std::string path; std::vector<std::size_t> indexes, subtreeIndexes; };
    std::map<int, Watched> watches;  // by inotify watch descriptor
    // Per folder kept at Arm: whether it is watched, and the descriptor of the folder itself.
    struct Kept { bool watched = false; int top = -1; };
    std::vector<Kept> kept;
    Clock::time_point nextRetry;

    bool Notifying() const { return notify && notify->Get() >= 0; }
    int Add(const std::string& path, std::size_t index, bool subtree);
    bool Watch(std::size_t index, const WatchedFolder& folder);
    void Drop(std::size_t index);
    bool Take(std::set<std::size_t>& changed);
    bool AnyMissing() const;
    void Retry(std::set<std::size_t>& changed);
};

// Watches 'top' for the folder 'index', and with 'subtree' every folder below it too (without
// recursion: the depth is the file system's to choose). The descriptor of 'top', or -1 when it
// cannot be watched.
int FolderWatch::Impl::Add(const std::string& top, std::size_t index, bool subtree) {
    std::vector<std::string> pending{top};
    int topWatch = -1;
    for (bool first = true; !pending.empty(); first = false) {
        const std::string path = std::move(pending.back());
        pending.pop_back();
        const int wd = inotify_add_watch(notify->Get(), path.c_str(), kChanges);
        if (wd < 0) continue;
        if (first) topWatch = wd;
        Watched& w = watches[wd];  // the same folder reached twice has one descriptor
        w.path = path;
        std::vector<std::size_t>& to = subtree ? w.subtreeIndexes : w.indexes;
        if (std::find(to.begin(), to.end(), index) != to.end()) continue;
        to.push_back(index);
        if (subtree)
            for (std::string& child : Subfolders(path)) pending.push_back(std::move(child));
    }
    return topWatch;
}

// Without inotify a folder counts as watched while it exists: only reports arrive then.
bool FolderWatch::Impl::Watch(std::size_t index, const WatchedFolder& folder) {
    Kept& k = kept[index];
    if (!IsFolder(folder.path)) return false;
    if (Notifying()) {
        k.top = Add(folder.path, index, folder.subtree);
        if (k.top < 0) return false;
    }
    k.watched = true;
    return true;
}

// Forgets the watches of the folder 'index', whose own watch broke.
void FolderWatch::Impl::Drop(std::size_t index) {
    kept[index] = {};
    for (auto it = watches.begin(); it != watches.end();) {
        auto& [wd, w] = *it;
        std::erase(w.indexes, index);
        std::erase(w.subtreeIndexes, index);
        if (!w.indexes.empty() || !w.subtreeIndexes.empty()) {
            ++it;
            continue;
        }
        inotify_rm_watch(notify->Get(), wd);
        it = watches.erase(it);
    }
}

// Reads every event queued, and watches the folders that appeared under a subtree watch. True
// when the watch of some folder itself broke.
bool FolderWatch::Impl::Take(std::set<std::size_t>& changed) {
    bool broken = false;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = read(notify->Get(), buffer, sizeof buffer);
        if (n <= 0) return broken;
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
            const Watched w = found->second;  // Add and Drop below change the map
            changed.insert(w.indexes.begin(), w.indexes.end());
            changed.insert(w.subtreeIndexes.begin(), w.subtreeIndexes.end());
            // A folder removed, or moved away from its path: its path names no folder watched.
            if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                for (std::size_t i = 0; i < kept.size(); ++i) {
                    if (kept[i].top != e->wd) continue;
                    Drop(i);
                    broken = true;
                }
                if (e->mask & IN_IGNORED) watches.erase(e->wd);
                continue;
            }
            if ((e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO)) && e->len > 0)
                for (std::size_t index : w.subtreeIndexes) Add(w.path + "/" + e->name, index, true);
        }
    }
}

bool FolderWatch::Impl::AnyMissing() const {
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!armed[i].path.empty() && !kept[i].watched) return true;
    return false;
}

// Watches what can be watched again; those are changed.
void FolderWatch::Impl::Retry(std::set<std::size_t>& changed) {
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!armed[i].path.empty() && !kept[i].watched && Watch(i, armed[i])) changed.insert(i);
    nextRetry = Clock::now() + std::chrono::milliseconds(kRetryMs);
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
    std::vector<WatchedFolder> armed(folders.size());
    for (std::size_t i = 0; i < folders.size() && i < kMaxFolders; ++i)
        armed[i] = {WithoutTrailingSlash(folders[i].path), folders[i].subtree};
    {
        // Only the waiting thread changes the paths: it reads them without the lock.
        std::lock_guard<std::mutex> guard(impl->lock);
        impl->armed = armed;
        impl->reported.clear();
    }
    impl->kept.assign(armed.size(), {});
    std::size_t count = 0;
    for (std::size_t i = 0; i < armed.size(); ++i)
        if (!armed[i].path.empty() && impl->Watch(i, armed[i])) ++count;
    impl->nextRetry = Impl::Clock::now() + std::chrono::milliseconds(kRetryMs);
    return count;
}

FolderWatch::Wake FolderWatch::Wait(unsigned timeoutMs, std::vector<std::size_t>& changed) {
    using Clock = Impl::Clock;
    changed.clear();
    const auto start = Clock::now();
    for (;;) {
        if (impl->stopped) return Wake::Stopped;
        std::set<std::size_t> found;
        {
            std::lock_guard<std::mutex> guard(impl->lock);
            found.swap(impl->reported);
        }
        const bool broken = impl->Notifying() && impl->Take(found);
        const bool missing = impl->AnyMissing();
        // A folder whose watch just broke may be back already (removed and made again).
        if (missing && (broken || Clock::now() >= impl->nextRetry)) impl->Retry(found);
        if (!found.empty() || impl->nudged.exchange(false)) {
            changed.assign(found.begin(), found.end());
            return Wake::Changed;
        }
        const auto now = Clock::now();
        long long left = -1;
        if (timeoutMs != kForever) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
            if (spent >= timeoutMs) return Wake::TimedOut;
            left = timeoutMs - spent;
        }
        if (missing) {
            const long long untilRetry =
                std::chrono::duration_cast<std::chrono::milliseconds>(impl->nextRetry - now).count() + 1;
            left = left < 0 ? untilRetry : std::min(left, untilRetry);
        }
        pollfd fds[2] = {{impl->wake.Get(), POLLIN, 0}, {impl->Notifying() ? impl->notify->Get() : -1, POLLIN, 0}};
        const int wait = static_cast<int>(std::clamp<long long>(left, -1, INT_MAX));
        if (poll(fds, 2, wait) > 0 && (fds[0].revents & POLLIN)) {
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
