// Change notifications for folders, and the stamp (size and write time) of a file. A watch is
// waited on by one thread; another thread may only stop it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What a file looks like from outside: equal stamps mean "not written since". A missing file
// has the stamp {false, 0, 0}.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;  // in the system's own units; only compared
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

struct WatchedFolder {
    std::string path;
    bool subtree = false;  // true: changes in every folder below count too
    bool operator==(const WatchedFolder&) const = default;
};

// Reports changes of file and folder names, sizes and write times in a set of folders, through
// the system's change notifications (no reading of contents). Move-only.
class FolderWatch {
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Replaces the watched set. Of the folders given, the first 63 (as many as one wait of the
    // system can take beside its own event) are kept, the rest left out. A kept folder that
    // cannot be watched now (missing) is tried again while a Wait runs, every kRetryMs, and so is
    // one whose watch is found broken (the folder removed, or another in its place, as the
    // system tells or its next report shows); once it is watched again, that Wait reports it
    // changed, its contents being new. Call from the waiting thread. Returns the number of
    // folders watched now.
    std::size_t Arm(const std::vector<WatchedFolder>& folders);
    static constexpr unsigned kRetryMs = 500;

    enum class Wake { Changed, TimedOut, Stopped };
    // Waits at most timeoutMs (kForever: no limit) for a change in one of the folders armed.
    // Changed: 'changed' holds the indexes (into the vector given to Arm) of the folders that
    // reported one or are watched again; each report is taken, so the next Wait waits for a new
    // change. Stopped: Stop was called, before or during this wait; every later Wait returns
    // Stopped at once.
    static constexpr unsigned kForever = ~0u;
    Wake Wait(unsigned timeoutMs, std::vector<std::size_t>& changed);
    // From any thread.
    void Stop();
    // From any thread: ends the current or next Wait with Changed and no index (the waiting
    // thread has something new to look at, such as folders to arm).
    void Nudge();

private:
    struct Impl;  // each backend's own
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
