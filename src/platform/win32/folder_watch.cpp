// Folder change notifications on Win32: one notification handle per folder and one event for
// Stop and Nudge, all waited on together by the watching thread.
#include <windows.h>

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
}  // namespace

struct FolderWatch::Impl {
    // Auto-reset: each Stop or Nudge wakes one wait; the flags say which it was.
    win32::ScopedKernelObject wake{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    std::atomic<bool> stopped{false};
    std::atomic<bool> nudged{false};
    std::vector<win32::ScopedChangeNotification> notifications;
    std::vector<std::size_t> indexes;  // of each notification, into the vector given to Arm
};

FolderWatch::FolderWatch() : impl(std::make_unique<Impl>()) {}
FolderWatch::~FolderWatch() = default;

std::size_t FolderWatch::Arm(const std::vector<WatchedFolder>& folders) {
    impl->notifications.clear();
    impl->indexes.clear();
    for (std::size_t i = 0; i < folders.size() && impl->notifications.size() < kMaxFolders; ++i) {
        win32::ScopedChangeNotification n(
            FindFirstChangeNotificationA(folders[i].path.c_str(), folders[i].subtree, kChanges));
        if (!n) continue;
        if (folders[i].subtree) ListFoldersBelow(folders[i].path);
        impl->notifications.push_back(std::move(n));
        impl->indexes.push_back(i);
    }
    return impl->notifications.size();
}

FolderWatch::Wake FolderWatch::Wait(unsigned timeoutMs, std::vector<std::size_t>& changed) {
    changed.clear();
    const DWORD start = GetTickCount();
    for (;;) {
        if (impl->stopped) return Wake::Stopped;
        if (impl->nudged.exchange(false)) return Wake::Changed;
        DWORD left = INFINITE;
        if (timeoutMs != kForever) {
            const DWORD spent = GetTickCount() - start;
            left = spent >= timeoutMs ? 0 : timeoutMs - spent;
        }
        std::vector<HANDLE> handles{impl->wake.Get()};
        for (const auto& n : impl->notifications) handles.push_back(n.Get());
        const DWORD got = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, left);
        if (got == WAIT_TIMEOUT) return Wake::TimedOut;
        if (got == WAIT_OBJECT_0) continue;  // Stop or Nudge: the flags tell
        if (got >= WAIT_OBJECT_0 + handles.size()) return Wake::TimedOut;  // a wait that failed
        // One wait reports the first signalled handle only: every other one that is signalled
        // already belongs to the same report.
        for (std::size_t k = got - WAIT_OBJECT_0 - 1; k < impl->notifications.size();) {
            HANDLE h = impl->notifications[k].Get();
            if (WaitForSingleObject(h, 0) != WAIT_OBJECT_0) {
                ++k;
                continue;
            }
            changed.push_back(impl->indexes[k]);
            if (FindNextChangeNotification(h)) {
                ++k;
                continue;
            }
            // A folder that can no longer be watched (removed) would stay signalled for good.
            impl->notifications.erase(impl->notifications.begin() + static_cast<std::ptrdiff_t>(k));
            impl->indexes.erase(impl->indexes.begin() + static_cast<std::ptrdiff_t>(k));
        }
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
