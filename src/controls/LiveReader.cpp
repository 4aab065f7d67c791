// The live reload's worker thread: change notifications, the quiet second, the stamps of what
// was read, the Firefox minute, the retries of an incomplete read, the read into a tree of its
// own and the hand-over by a posted result.
#include "controls/LiveReader.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/gui.h"

namespace {
using Clock = std::chrono::steady_clock;
// A time that is not set: later than every other.
constexpr Clock::time_point kNever = Clock::time_point::max();

unsigned MillisecondsUntil(Clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
    return left <= 0 ? 0u : static_cast<unsigned>(left);
}

// Takes 'time' once it is due: true then, and it is unset.
bool Take(Clock::time_point& time, Clock::time_point now) {
    if (time == kNever || now < time) return false;
    time = kNever;
    return true;
}
}  // namespace

TLiveReader::TLiveReader(TBookmarks& main, std::string editText, TDone done, TLiveTimes times)
    : Times(times), FMain(main), FEditText(std::move(editText)), FDone(std::move(done)),
      FAlive(std::make_shared<std::atomic<bool>>(true)) {
    FThread = std::thread([this] { Run(); });
}

TLiveReader::~TLiveReader() {
    *FAlive = false;
    FStopping = true;
    FCancel = true;
    FWatch.Stop();
    FThread.join();
}

void TLiveReader::SetFirefoxInterval(std::chrono::steady_clock::duration interval) {
    std::lock_guard lock(FReading);
    FPlaces.MinInterval = interval;
}

void TLiveReader::Watch() {
    Settings next;
    next.options = FMain.Options();
    // The worker's own stores stand in for what cannot be read now.
    next.options.PlacesCache = &FPlaces;
    next.options.ChromiumCache = &FChromium;
    // The figures are read at most once an interval, whichever load read them last.
    next.options.UsageFresh = false;
    // The worker is off the user-interface thread already: its reads look up the scores themselves.
    next.options.LateScores = nullptr;
    next.inputs = &FMain.InputsOrSystem();
    next.spots = FMain.ReadSpots;
    next.incomplete = FMain.ReadIncomplete;
    next.missing = FMain.MissingStores;
    {
        std::lock_guard lock(FSettingsLock);
        FNext = std::move(next);
        FHaveNext = true;
    }
    FWatch.Nudge();
}

std::unique_lock<std::mutex> TLiveReader::Pause() {
    // The load that pauses reads everything afresh: a live read under way is not worth finishing.
    FCancel = true;
    std::unique_lock lock(FReading);
    FCancel = FStopping.load();
    ++FGeneration;
    return lock;
}

void TLiveReader::Arm() {
    std::map<std::string, std::size_t> index;
    std::vector<platform::WatchedFolder> folders;
    for (const TReadSpot& spot : FSettings.spots) {
        auto [it, added] = index.emplace(spot.folder, folders.size());
        if (added) folders.push_back({spot.folder, false});
        if (spot.subtree) folders[it->second].subtree = true;
    }
    // The same folders keep their watches. What new watches miss, the stamps tell.
    if (folders != FFolders) {
        FFolders = std::move(folders);
        FWatch.Arm(FFolders);
    }
}

void TLiveReader::Run() {
    std::vector<std::size_t> reported;
    std::set<std::string> reportedTrees;  // trees reported changed since the last read began
    Clock::time_point checkAt = kNever;     // when to compare the stamps of what was read
    Clock::time_point firefoxDue = kNever;  // when a Firefox profile written since its copy may be copied again
    Clock::time_point retryAt = kNever;     // when to read again what could not be read completely
    auto retryPause = Times.Quiet;
    for (;;) {
        const Clock::time_point next = std::min({checkAt, firefoxDue, retryAt});
        const auto wake = FWatch.Wait(next == kNever ? platform::FolderWatch::kForever : MillisecondsUntil(next), reported);
        if (wake == platform::FolderWatch::Wake::Stopped) return;
        {
            std::lock_guard lock(FSettingsLock);
            if (FHaveNext) {
                // A load of the main component: what it read is the menu now, and nothing the
                // worker copied before it may serve again.
                FSettings = std::move(FNext);
                FHaveNext = false;
                FPlaces.Clear();
                FChromium.Clear();
                Arm();
                firefoxDue = kNever;
                retryPause = Times.Quiet;
                retryAt = FSettings.incomplete ? Clock::now() + retryPause : kNever;
                checkAt = Clock::now() + Times.Quiet;
                continue;
            }
        }
        if (wake == platform::FolderWatch::Wake::Changed && !reported.empty()) {
            // A file written in place below the Favorites leaves the tree's stamp as it was:
            // the report itself counts there.
            for (std::size_t f : reported)
                if (f < FFolders.size() && FFolders[f].subtree) reportedTrees.insert(FFolders[f].path);
            checkAt = Clock::now() + Times.Quiet;
            continue;
        }
        const Clock::time_point now = Clock::now();
        bool read = false;
        if (Take(checkAt, now)) {
            bool other = false, firefox = false;
            for (const TReadSpot& spot : FSettings.spots)
                if ((spot.subtree && reportedTrees.count(spot.folder)) || SpotChanged(spot))
                    (spot.firefox ? firefox : other) = true;
            if (other) {
                read = true;
            } else if (firefox) {
                const Clock::time_point due = FPlaces.NextCopy().value_or(now);
                if (due <= now) read = true;
                else firefoxDue = std::min(firefoxDue, due);
            }
        }
        if (Take(firefoxDue, now)) read = true;
        if (Take(retryAt, now)) read = true;
        if (!read) continue;
        reportedTrees.clear();  // the read sees what they reported
        const Outcome outcome = ReadOnce();
        if (outcome == Outcome::Stopped) return;
        Arm();
        if (outcome == Outcome::Complete) {
            retryPause = Times.Quiet;
            retryAt = kNever;
        } else {
            retryAt = Clock::now() + retryPause;
            retryPause = std::min(retryPause * 2, Times.MaxRetryPause);
        }
        // Changes made while the read ran, which watches armed after it may not report.
        if (outcome != Outcome::Dropped) checkAt = Clock::now() + Times.Quiet;
        firefoxDue = FPlaces.NextCopy().value_or(kNever);
    }
}

TLiveReader::Outcome TLiveReader::ReadOnce() {
    ++FReads;
    try {
        auto result = std::make_shared<TLiveResult>();
        result->tally = TProgressTally(FEditText);
        bool incomplete = false;
        std::vector<std::string> missing;
        {
            std::lock_guard lock(FReading);
            if (FStopping) return Outcome::Stopped;
            result->generation = FGeneration.load();
            // Read as the start-up load and Refresh read.
            const TReadInputs& inputs = FSettings.inputs ? *FSettings.inputs : SystemInputs();
            TReadOptions options = FSettings.options;
            options.MaxMenuItems = TBookmarks::MaxMenuItemsFor(inputs.MenuRowHeight(), inputs.FullScreenClientHeight());
            TTreeBuilder builder;
            builder.StopFlag = &FCancel;
            TReadOutcome read = ReadAll(options, inputs, builder, result->tally);
            if (DuringRead) DuringRead();
            if (FStopping) return Outcome::Stopped;
            // A store that is there but could not be read, with no earlier read to stand in for
            // it, while the menu in use shows it: that menu stays. A store the menu lacks too
            // holds back nothing else.
            if (FCancel || (read.Missing && !read.MissedOnly(FSettings.missing))) return Outcome::Dropped;
            missing = std::move(read.MissingStores);
            incomplete = read.Incomplete;
            result->tree = builder.Take();
            result->spots = std::move(read.Spots);
        }
        std::vector<TReadSpot> spots = result->spots;
        platform::Post([alive = FAlive, done = FDone, result] {
            if (*alive) done(result);
        });
        FSettings.spots = std::move(spots);
        FSettings.missing = std::move(missing);
        return incomplete ? Outcome::Incomplete : Outcome::Complete;
    } catch (...) {
        // Memory ran out, or a reader gave up: the menu in use stays, and the read is tried again.
        return FStopping ? Outcome::Stopped : Outcome::Dropped;
    }
}
