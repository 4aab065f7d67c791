// The live reload's worker: watches what the last load read and, once the watched folders have
// been quiet for a second after a change, reads every source again into a tree of its own, on a
// thread of its own (the icon stores and History of each profile are read on threads of theirs,
// as in every load). The tree goes to the user-interface thread as a posted result.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controls/Bookmarks.h"
#include "bookmarks/ChromiumReader.h"
#include "bookmarks/FirefoxReader.h"
#include "bookmarks/ProgressTally.h"
#include "platform/folder_watch.h"

// A tree read by the worker, with what the main component takes over with it.
struct TLiveResult {
    TBookmarkTree tree;                   // with its origins, site icons and figures
    std::vector<TReadSpot> spots;
    TProgressTally tally;
    unsigned generation = 0;
};

// The times the worker waits; shorter in tests only. Given before it starts, so that it never
// reads them while they change.
struct TLiveTimes {
    std::chrono::milliseconds Quiet{1000};  // after a change
    // The first pause before an incomplete read is tried again doubles with each try, from
    // Quiet up to this.
    std::chrono::milliseconds MaxRetryPause{60000};
};

// The rule the worker follows: whatever runs when a file that was read changes (a read, a
// Refresh, the start-up load, the arming of new watches), the menu shows the change within
// the quiet time plus one read. Stamps of what was read, not the notifications alone, decide
// whether to read: a notification only says when to look.
class TLiveReader {
public:
    // 'done' runs on the user-interface thread with each result taken. Starts the worker.
    using TDone = std::function<void(std::shared_ptr<TLiveResult>)>;
    TLiveReader(TBookmarks& main, std::string editText, TDone done, TLiveTimes times = {});
    // Stops a read under way at its next item or database step and waits for the worker; the
    // read removes its copies of a browser's files on the way out.
    ~TLiveReader();
    TLiveReader(const TLiveReader&) = delete;
    TLiveReader& operator=(const TLiveReader&) = delete;

    // User-interface thread, after each load of the main component (start-up, Refresh): watch
    // what it read, with its settings (exclude terms, pictures, sources) as they stand now.
    // What changed since that load read it is read after the quiet time.
    void Watch();
    // User-interface thread: ends a live read under way, waits for it and keeps new ones from
    // starting while the returned lock is held; results of every read begun before are stale
    // from now on.
    std::unique_lock<std::mutex> Pause();
    // Whether a result is still worth taking: no Pause since its read began.
    bool IsCurrent(const TLiveResult& result) const { return result.generation == FGeneration.load(); }

    const TLiveTimes Times;
    // How often a changed Firefox profile may be copied again; shorter in tests only.
    void SetFirefoxInterval(std::chrono::steady_clock::duration interval);
    // The reads begun so far.
    unsigned Reads() const { return FReads.load(); }
    // Tests only: runs on the worker in each read once every source is read, before the result
    // goes and the watches are armed again; what it throws fails that read.
    std::function<void()> DuringRead;

private:
    struct Settings {
        TReadOptions options;  // as the main component's properties stood
        // What it reads through, taken on the user-interface thread: the worker reads nothing
        // of the component.
        const TReadInputs* inputs = nullptr;
        std::vector<TReadSpot> spots;
        bool incomplete = false;  // the load that gave these read less than is there
        std::vector<std::string> missing;  // the stores that the menu in use lacks
    };
    enum class Outcome { Complete, Incomplete, Dropped, Stopped };
    void Run();
    Outcome ReadOnce();
    void Arm();

    TBookmarks& FMain;
    const std::string FEditText;
    TDone FDone;
    std::shared_ptr<std::atomic<bool>> FAlive;  // posted results check it: the reader may be gone
    std::atomic<bool> FStopping{false};
    std::atomic<bool> FCancel{false};           // the read under way is to end at once
    std::atomic<unsigned> FReads{0};

    std::mutex FSettingsLock;  // guards FNext and FHaveNext
    Settings FNext;
    bool FHaveNext = false;

    std::mutex FReading;  // held by a live read, and by the user-interface thread while paused
    std::atomic<unsigned> FGeneration{0};

    // The worker's own state.
    Settings FSettings;
    firefox::TPlacesCache FPlaces;        // what stands in for a profile that cannot be read now
    chromium::TBookmarksCache FChromium;
    platform::FolderWatch FWatch;
    std::vector<platform::WatchedFolder> FFolders;
    std::thread FThread;
};
