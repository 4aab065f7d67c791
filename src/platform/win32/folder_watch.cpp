// Folder change notifications on Win32: one notification handle per folder and one event for
// Stop and Nudge, all waited on together by the watching thread; a folder that cannot be
// watched is tried again between waits.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/folder_watch.h"
#include "platform/win32/scoped_handle.h"

namespace platform {
namespace {
constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                           FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;
// The event takes one of the handles one wait can take.
constexpr std::size_t kMaxFolders = MAXIMUM_WAIT_OBJECTS - 1;

// Wine's notifications cover a folder below a subtree watch only once the process has opened
// it (those made later it opens itself): list every folder below once, after arming. On
// Windows this is one directory search per folder and changes nothing. Without recursion:
// the depth is the file system's to choose.
void ListFoldersBelow(const std::string& top) {
    std::vector<std::string> pending{top};
    while (!pending.empty()) {
        const std::string dir = std::move(pending.back());
        pending.pop_back();
        WIN32_FIND_DATAA fd;
        win32::ScopedFind search(FindFirstFileA((dir + "\\*").c_str(), &fd));
        if (!search) continue;
        do {
            const std::string name = fd.cFileName;
            const bool folder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                                !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);  // no loops
            if (folder && name != "." && name != "..") pending.push_back(dir + "\\" + name);
        } while (FindNextFileA(search.Get(), &fd));
    }
}

// Which folder a path names: a folder removed and made again under the same name is another.
struct FolderId {
    DWORD volume = 0, high = 0, low = 0;
    bool operator==(const FolderId&) const = default;
};

// False when 'path' names no folder, or one being removed. The handle asks for no access and
// shares every way, so that for the moment it is open it stops no one.
bool IdOf(const std::string& path, FolderId& id) {
    win32::ScopedFile dir(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!dir || !GetFileInformationByHandle(dir.Get(), &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return true;
}

struct Folder {
    WatchedFolder where;
    std::size_t index;                             // into the vector given to Arm
    win32::ScopedChangeNotification notification;  // none while it cannot be watched
    FolderId id;                                   // of the folder watched

    bool Watch() {
        FolderId now;
        if (!IdOf(where.path, now)) return false;
        win32::ScopedChangeNotification n(FindFirstChangeNotificationA(where.path.c_str(), where.subtree, kChanges));
        if (!n) return false;
        if (where.subtree) ListFoldersBelow(where.path);
        notification = std::move(n);
        id = now;
        return true;
    }
    bool StillThere() const {
        FolderId now;
        return IdOf(where.path, now) && now == id;
    }
};
}  // namespace

struct FolderWatch::Impl {
    // Auto-reset: each Stop or Nudge wakes one wait; the flags say which it was.
    win32::ScopedKernelObject wake{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    std::atomic<bool> stopped{false};
    std::atomic<bool> nudged{false};
    std::vector<Folder> folders;
    DWORD nextRetry = 0;  // tick

    bool AnyMissing() const {
        for (const Folder& f : folders)
            if (!f.notification) return true;
        return false;
    }
    // Watches what can be watched again; those are changed.
    void Retry(std::vector<std::size_t>& changed) {
        for (Folder& f : folders)
            if (!f.notification && f.Watch()) changed.push_back(f.index);
        nextRetry = GetTickCount() + kRetryMs;
    }
};

FolderWatch::FolderWatch() : impl(std::make_unique<Impl>()) {}
FolderWatch::~FolderWatch() = default;

std::size_t FolderWatch::Arm(const std::vector<WatchedFolder>& folders) {
    impl->folders.clear();
    std::size_t watched = 0;
    for (std::size_t i = 0; i < folders.size() && i < kMaxFolders; ++i) {
        Folder f{folders[i], i, {}, {}};
        if (f.Watch()) ++watched;
        impl->folders.push_back(std::move(f));
    }
    impl->nextRetry = GetTickCount() + kRetryMs;
    return watched;
}

FolderWatch::Wake FolderWatch::Wait(unsigned timeoutMs, std::vector<std::size_t>& changed) {
    changed.clear();
    const DWORD start = GetTickCount();
    for (;;) {
        if (impl->stopped) return Wake::Stopped;
        if (impl->nudged.exchange(false)) return Wake::Changed;
        const bool missing = impl->AnyMissing();
        if (missing && static_cast<LONG>(GetTickCount() - impl->nextRetry) >= 0) {
            impl->Retry(changed);
            if (!changed.empty()) return Wake::Changed;
        }
        const DWORD now = GetTickCount();
        DWORD left = INFINITE;
        if (timeoutMs != kForever) {
            const DWORD spent = now - start;
            left = spent >= timeoutMs ? 0 : timeoutMs - spent;
        }
        if (missing) {
            const LONG untilRetry = static_cast<LONG>(impl->nextRetry - now);
            left = std::min<DWORD>(left, untilRetry > 0 ? static_cast<DWORD>(untilRetry) : 0);
        }
        std::vector<HANDLE> handles{impl->wake.Get()};
        std::vector<Folder*> watched;
        for (Folder& f : impl->folders) {
            if (!f.notification) continue;
            handles.push_back(f.notification.Get());
            watched.push_back(&f);
        }
        const DWORD got = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, left);
        if (got == WAIT_TIMEOUT && timeoutMs != kForever && GetTickCount() - start >= timeoutMs)
            return Wake::TimedOut;
        if (got == WAIT_TIMEOUT || got == WAIT_OBJECT_0) continue;  // a retry due, Stop or Nudge: see above
        if (got >= WAIT_OBJECT_0 + handles.size()) return Wake::TimedOut;  // a wait that failed
        // One wait reports the first signalled handle only: every other one that is signalled
        // already belongs to the same report.
        bool broken = false;
        for (std::size_t k = got - WAIT_OBJECT_0 - 1; k < watched.size(); ++k) {
            Folder& f = *watched[k];
            if (WaitForSingleObject(f.notification.Get(), 0) != WAIT_OBJECT_0) continue;
            changed.push_back(f.index);
            // A folder removed stays signalled for good, or stops reporting; one made again in
            // its place is not the one watched.
            if (FindNextChangeNotification(f.notification.Get()) && f.StillThere()) continue;
            f.notification.Close();
            if (!f.Watch()) broken = true;
        }
        if (broken && !missing) impl->nextRetry = GetTickCount() + kRetryMs;
        return Wake::Changed;
    }
}

void FolderWatch::Stop() {
    impl->stopped = true;
    SetEvent(impl->wake.Get());
}

void FolderWatch::Nudge() {
    impl->nudged = true;
    SetEvent(impl->wake.Get());
}

FileStamp StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return {};
    return {true, (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
            (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime};
}

}  // namespace platform
