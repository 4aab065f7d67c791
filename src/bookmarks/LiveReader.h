// The live reload's worker: watches what the last load read and, once the watched folders have
// been quiet for a second after a change, reads every source again into a tree of its own, on
// the program's one other thread. The tree goes to the user-interface thread as a posted result.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bookmarks/Bookmarks.h"
#include "bookmarks/FirefoxReader.h"
#include "platform/folder_watch.h"

// A tree read by the worker, with what the main component takes over with it.
struct TLiveResult {
    TMenuArena arena;                     // where the tree was made, handed over with it
    TMenuItem root;                       // its children are the new "Existing &Bookmarks"
    std::vector<TBrowserOrigin> origins;
    TSiteIconTable icons;                 // the site icons its links refer to
    std::vector<TReadSpot> spots;
    TProgressTally tally;
    unsigned generation = 0;
};

class TLiveReader {
public:
    // 'done' runs on the user-interface thread with each complete result. Starts the worker.
    using TDone = std::function<void(std::shared_ptr<TLiveResult>)>;
    TLiveReader(TBookmarks& main, std::string editText, TDone done);
    // Stops the worker and waits for it; a read under way is finished first, so no copy of a
    // browser's files is left behind.
    ~TLiveReader();
    TLiveReader(const TLiveReader&) = delete;
    TLiveReader& operator=(const TLiveReader&) = delete;

    // User-interface thread: watch what the main component's last load read, with its settings
    // (exclude terms, pictures, sources) as they stand now.
    void Watch();
    // User-interface thread: waits until no live read runs and keeps new ones from starting
    // while the returned lock is held; results of every read begun before are stale from now on.
    std::unique_lock<std::mutex> Pause();
    // Whether a result is still worth taking: no Pause since its read began.
    bool IsCurrent(const TLiveResult& result) const { return result.generation == FGeneration.load(); }

    // The quiet time after a change; shorter in tests only.
    std::chrono::milliseconds Quiet{1000};
    // How often a changed Firefox profile may be copied again; shorter in tests only.
    void SetFirefoxInterval(std::chrono::steady_clock::duration interval);

private:
    struct Settings {
        std::vector<std::string> exclude;
        bool readChromium = true, readFirefox = true, readFavicons = true;
        int siteIconSize = 16;
        int images[10] = {};
        std::vector<TReadSpot> spots;
    };
    void Run();
    void ReadAll();

    TBookmarks& FMain;
    const std::string FEditText;
    TDone FDone;
    std::shared_ptr<std::atomic<bool>> FAlive;  // posted results check it: the reader may be gone

    std::mutex FSettingsLock;  // guards FNext and FHaveNext
    Settings FNext;
    bool FHaveNext = false;

    std::mutex FReading;  // held by a live read, and by the user-interface thread while paused
    std::atomic<unsigned> FGeneration{0};

    // The worker's own state.
    Settings FSettings;
    firefox::TPlacesCache FPlaces;
    platform::FolderWatch FWatch;
    std::vector<platform::WatchedFolder> FFolders;
    std::vector<std::vector<std::size_t>> FSpotsOfFolder;
    std::thread FThread;
};
