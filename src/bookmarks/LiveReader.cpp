// The live reload's worker thread: change notifications, the quiet second, the Firefox minute,
// the read into a tree of its own and the hand-over by a posted result.
#include "bookmarks/LiveReader.h"

#include <map>
#include <optional>
#include <utility>

#include "platform/gui.h"

namespace {
using Clock = std::chrono::steady_clock;

// The pictures a reading copy needs, in one list so that the copy cannot miss one.
constexpr int TBookmarks::*kImages[] = {
    &TBookmarks::NetscapeFolderImage, &TBookmarks::NetscapeLinkImage,  &TBookmarks::ExplorerFolderImage,
    &TBookmarks::ExplorerLinkImage,   &TBookmarks::OperaFolderImage,   &TBookmarks::OperaLinkImage,
    &TBookmarks::ChromiumFolderImage, &TBookmarks::ChromiumLinkImage,  &TBookmarks::FirefoxFolderImage,
    &TBookmarks::FirefoxLinkImage,
};
// Settings::images has the same 10 places, and the loops over kImages index both; a picture added
// here needs a larger array there.
static_assert(std::size(kImages) == 10);

// Rounds down to whole milliseconds, and a time already past gives 0. A wait may thus end just
// before 'when', so Run compares the clock itself before it acts.
unsigned MillisecondsUntil(Clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
    return left <= 0 ? 0u : static_cast<unsigned>(left);
}
}  // namespace

TLiveReader::TLiveReader(TBookmarks& main, std::string editText, TDone done)
    : FMain(main), FEditText(std::move(editText)), FDone(std::move(done)),
      FAlive(std::make_shared<std::atomic<bool>>(true)) {
    // Started in the body, when every member the worker uses has been constructed.
    FThread = std::thread([this] { Run(); });
}

TLiveReader::~TLiveReader() {
    *FAlive = false;
    // Ends the worker's Wait with Stopped; the join must follow before the members go. FAlive is
    // cleared already, so a result still in the queue finds it false and does not call 'done'.
    FWatch.Stop();
    FThread.join();
}

void TLiveReader::SetFirefoxInterval(std::chrono::steady_clock::duration interval) {
    // A read uses FPlaces under this lock, so the call waits for a read under way.
    std::lock_guard lock(FReading);
    FPlaces.MinInterval = interval;
}

// Copies the settings into FNext, for the worker to pick up at its next wake. A second call before
// that replaces the first, and only the latest counts.
void TLiveReader::Watch() {
    Settings next;
    next.exclude = FMain.Exclude();
    next.readChromium = FMain.ReadChromium;
    next.readFirefox = FMain.ReadFirefox;
    next.readFavicons = FMain.ReadFavicons;
    next.siteIconSize = FMain.SiteIconSize;
    for (size_t i = 0; i < std::size(kImages); ++i) next.images[i] = FMain.*kImages[i];
    next.spots = FMain.ReadSpots;
    {
        std::lock_guard lock(FSettingsLock);
        FNext = std::move(next);
        FHaveNext = true;
    }
    FWatch.Nudge();
}

std::unique_lock<std::mutex> TLiveReader::Pause() {
    std::unique_lock lock(FReading);
    // Raised while the lock is held: a read that has finished carries the old number and fails
    // IsCurrent, and one that starts after the pause takes the new number.
    ++FGeneration;
    return lock;
}

void TLiveReader::Run() {
    std::vector<std::size_t> reported;
    std::vector<bool> pending;  // per folder: reported since the last read
    std::optional<Clock::time_point> quietUntil, firefoxDue;
    // Groups the spots by folder, so that a folder is watched once, with its subtree if any of its
    // spots asks for it. Spots 0 and 2 in one folder and 1 in another give FSpotsOfFolder {0, 2}
    // and {1}, in the order of the watched folders.
    auto arm = [&] {
        std::map<std::string, std::size_t> index;
        std::vector<platform::WatchedFolder> folders;
        FSpotsOfFolder.clear();
        for (std::size_t s = 0; s < FSettings.spots.size(); ++s) {
            const TReadSpot& spot = FSettings.spots[s];
            auto [it, added] = index.emplace(spot.folder, folders.size());
            if (added) {
                folders.push_back({spot.folder, false});
                FSpotsOfFolder.emplace_back();
            }
            if (spot.subtree) folders[it->second].subtree = true;
            FSpotsOfFolder[it->second].push_back(s);
        }
        // The same folders keep their watches: a change made while a read ran is still
        // reported then, where new watches would have missed it.
        if (folders != FFolders) {
            FFolders = std::move(folders);
            FWatch.Arm(FFolders);
            // The marks go by folder index, so a new list of folders starts with none set.
            pending.assign(FFolders.size(), false);
        }
    };
    for (;;) {
        std::optional<Clock::time_point> next = quietUntil;
        if (firefoxDue && (!next || *firefoxDue < *next)) next = firefoxDue;
        const auto wake = FWatch.Wait(next ? MillisecondsUntil(*next) : platform::FolderWatch::kForever, reported);
        if (wake == platform::FolderWatch::Wake::Stopped) return;
        {
            std::lock_guard lock(FSettingsLock);
            if (FHaveNext) {
                FSettings = std::move(FNext);
                FHaveNext = false;
                arm();
                // Both times belong to the spots just replaced.
                quietUntil.reset();
                firefoxDue.reset();
                continue;
            }
        }
        if (wake == platform::FolderWatch::Wake::Changed && !reported.empty()) {
            for (std::size_t f : reported)
                if (f < pending.size()) pending[f] = true;
            // Each further change starts the quiet time anew: with 1000 ms, changes at 0 and 600
            // ms lead to a read at 1600 ms at the earliest.
            quietUntil = Clock::now() + Quiet;
            continue;
        }
        const Clock::time_point now = Clock::now();
        bool read = false;
        if (quietUntil && now >= *quietUntil) {
            quietUntil.reset();
            bool other = false, firefox = false;
            for (std::size_t f = 0; f < pending.size(); ++f) {
                if (!pending[f]) continue;
                for (std::size_t s : FSpotsOfFolder[f]) {
                    const TReadSpot& spot = FSettings.spots[s];
                    // A file whose stamp is still that of the last read is no reason to read, as
                    // when something else in its folder changed. A spot without a file counts on
                    // any report.
                    if (!spot.file.empty() && platform::StampOf(spot.file) == spot.stamp) continue;
                    (spot.firefox ? firefox : other) = true;
                }
            }
            pending.assign(pending.size(), false);
            if (other) {
                read = true;
            } else if (firefox) {
                // When only Firefox changed, the read waits until the cache allows a new copy;
                // without such a time it runs at once. A change in any other source reads
                // everything without that wait.
                const Clock::time_point due = FPlaces.NextCopy().value_or(now);
                if (due <= now) read = true;
                else if (!firefoxDue || due < *firefoxDue) firefoxDue = due;
            }
        }
        if (firefoxDue && now >= *firefoxDue) {
            firefoxDue.reset();
            read = true;
        }
        if (!read) continue;
        ReadAll();
        // The read may have found other folders, and the spot indexes must match the new list.
        arm();
        // If the cache names a time for its next copy, the loop reads again then, even without
        // another change.
        firefoxDue = FPlaces.NextCopy();
    }
}

void TLiveReader::ReadAll() {
    auto result = std::make_unique<TLiveResult>();
    result->tally = TProgressTally(FEditText);
    {
        std::lock_guard lock(FReading);
        // Taken under the lock, so no Pause can come between this number and the read it stands
        // for.
        result->generation = FGeneration.load();
        TBookmarks reader(nullptr);
        reader.SetExclude(FSettings.exclude);
        reader.ReadChromium = FSettings.readChromium;
        reader.ReadFirefox = FSettings.readFirefox;
        reader.ReadFavicons = FSettings.readFavicons;
        reader.SiteIconSize = FSettings.siteIconSize;
        for (size_t i = 0; i < std::size(kImages); ++i) reader.*kImages[i] = FSettings.images[i];
        // The reader is gone at the end of this block, so clicks in its tree must go to the main
        // component.
        reader.ClickTarget = &FMain;
        reader.Tally = &result->tally;
        reader.PlacesCache = &FPlaces;
        reader.SetMenu(&result->root);
        try {
            reader.Reload();
        } catch (...) {
            return;  // the menu in use stays; the next change tries again
        }
        // A partial tree is dropped. FSettings.spots keeps its old stamps on this path, so the
        // changed file still differs from them at the next report.
        if (reader.ReadIncomplete) return;
        result->arena = reader.TakeArena();
        result->origins = reader.TakeOrigins();
        result->icons = reader.TakeSiteIcons();
        result->spots = std::move(reader.ReadSpots);
    }
    // The new stamps are what later changes are compared with.
    FSettings.spots = result->spots;
    std::shared_ptr<TLiveResult> shared(std::move(result));
    // Captures copies and not 'this', because the call may run after the reader has been
    // destroyed.
    platform::Post([alive = FAlive, done = FDone, shared] {
        if (*alive) done(shared);
    });
}
