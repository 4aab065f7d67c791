// TBookmarks: reads the user's bookmarks of every source into a tree (ReadAll, told by its
// properties), shows it under one menu item, reports reading progress (to a progress sink, else
// through two host controls) and raises OnURL when a bookmark is chosen.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bookmarks/ProgressSink.h"
#include "bookmarks/ReadSpots.h"
#include "bookmarks/SourceReader.h"
#include "bookmarks/StoreEntries.h"
#include "bookmarks/BrowserOrigin.h"
#include "framework/Component.h"
#include "framework/Controls.h"
#include "platform/Exception.h"
#include "framework/Menus.h"
#include "bookmarks/ReadInputs.h"

namespace chromium { class TUsageCache; class TLateScores; }

using TURLEvent = std::function<void(TObject* Sender, std::string Caption, std::string URL)>;

// Raised when the exclude file can be neither read nor created.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

class TBookmarks : public TComponent {
public:
    explicit TBookmarks(TComponent* AOwner);
    ~TBookmarks() override;

    // Published properties.
    std::vector<std::string>& Exclude() { return FExclude; }
    void SetExclude(const std::vector<std::string>& terms) { FExclude = terms; }
    TMenuItem* Menu() const { return FMenu; }
    void SetMenu(TMenuItem* item);      // stores, then reloads when enabled
    TURLEvent OnURL;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);        // loads the exclude file, stores, then reloads when true
    TLabel* Status = nullptr;           // not owned
    TEdit* Current = nullptr;           // not owned
    bool ReadChromium = true;           // false: no row switched by "Chromium" is read at all
    bool ReadFirefox = true;            // false: no row switched by "Firefox" is read at all
    // Gives each family's image properties its rows' pictures.
    void UseTablePictures();
    bool ReadFavicons = true;           // false: no icon store is read, the links keep their pictures
    bool ReadHistory = true;            // false: of the browsers' history only the links' scores are read
    int SiteIconSize = 16;              // the menu picture's size, for which icons are chosen and scaled
    // When the browsers' scores that decay with time are reckoned, in seconds since 1970; 0: at
    // each read's time. Fixed, a dump's search order can be reproduced.
    std::int64_t ScoresAt = 0;
    // A browser's program file, whose icon its top item shows: the search that opens links in
    // it, which lives a layer above. Unset, or an empty answer: the top item keeps its picture.
    std::function<std::string(const TSourceRow&)> BrowserExecutable;
    int MaxMenuItems = 0;
    int NetscapeFolderImage = -1;
    int NetscapeLinkImage = -1;
    int ExplorerFolderImage = -1;
    int ExplorerLinkImage = -1;
    int OperaFolderImage = -1;
    int OperaLinkImage = -1;
    int ChromiumFolderImage = -1;
    int ChromiumLinkImage = -1;
    int FirefoxFolderImage = -1;
    int FirefoxLinkImage = -1;

    // Where the exclude list is kept: a bare name, so the current directory. Assigning Enabled
    // reads it, or writes the list to it when it cannot be read.
    std::string ExcludeFileName = "exclude.txt";

    void Reload();
    // The MaxMenuItems rule of Reload for a menu row height r and a full-screen client height
    // h: 0 when r <= 0 or h <= 0, else h / r - 4 when that is at least 3, else 0.
    static int MaxMenuItemsFor(int r, int h);
    static std::string ShortenCaption(std::string_view text);
    bool PassesExcludeList(std::string_view text) const;
    void MenuItemClick(TObject* Sender);

    // What a read is told, as the properties stand now.
    TReadOptions Options() const;
    // The progress signals of a read, to SetStatus and SetCurrent: what a read without a
    // Progress sink reports to.
    class THostProgress : public TProgressSink {
    public:
        explicit THostProgress(TBookmarks& owner) : FOwner(owner) {}
        void SourceBegins(TProgressKey source, const std::string& status) override { FOwner.SetStatus(source, status); }
        void EntryRead(std::string_view caption) override { FOwner.SetCurrent(caption); }

    private:
        TBookmarks& FOwner;
    };
    // Progress signals: to Progress when set, else to the host controls, each painted at once
    // (a control that is not assigned is skipped). 'text' is what the status label shows.
    void SetStatus(TProgressKey source, const std::string& text);
    void SetCurrent(std::string_view caption);
    // The tree the menu shows: what the last Reload read, or the last tree adopted. The menu's
    // items refer to its nodes.
    const TBookmarkTree& Tree() const { return FTree; }
    // While OnURL runs: the chosen link's origin; nullptr otherwise.
    const TBrowserOrigin* ChosenOrigin() const { return FChosen; }
    // The site icons of the tree's links, each once however many links share it.
    const TSiteIconTable& SiteIcons() const { return FTree.SiteIcons(); }
    // The browsers' scores of the links and their keywords.
    const TLinkFigures& Figures() const { return FTree.Figures(); }

    // What the last Reload read, in reading order, for watching it for changes.
    std::vector<TReadSpot> ReadSpots;
    // Set by the last Reload when something that is there could not be read (locked, damaged,
    // half written, too large for the memory): the tree is worth taking, but try again later.
    bool ReadIncomplete = false;
    // Set with ReadIncomplete when a profile or file that is there could not be read and no
    // earlier read stood in for it, and when the read was stopped: the tree lacks what it should
    // show, so a live reload drops it and tries again later.
    bool ReadMissing = false;
    // The stores that made the last Reload set ReadMissing, in reading order.
    std::vector<std::string> MissingStores;
    // Where the readers learn where each source keeps its data, and the menu's metrics. Not
    // owned; nullptr: the machine's own answers.
    const TReadInputs* Inputs = nullptr;
    const TReadInputs& InputsOrSystem() const { return Inputs ? *Inputs : SystemInputs(); }
    // When set, the progress signals go here instead of to Status and Current: the main window
    // takes them with the source they belong to, a live reload records them. Not owned.
    TProgressSink* Progress = nullptr;
    // The stores the user named in the "Stores" section, read after the table's rows. Not
    // owned; nullptr: none.
    const TStoreRows* StoreRows = nullptr;

    // Takes over a tree read elsewhere (a live reload), with what it read: Menu shows it.
    void Adopt(TBookmarkTree tree, std::vector<TReadSpot> spots);
    // Takes the figures of a read whose tree is the one shown.
    void AdoptFigures(TLinkFigures figures);

    // The History scores of a Reload, and the pages the browsers visited, come after it, from
    // threads of their own, on the user-interface thread: they join the figures only while no
    // Reload or Adopt came since that read. Runs then, after they joined.
    std::function<void()> OnLateScores;
    // Reads the pages the browsers visited again, each profile's on a thread of its own, when
    // those shown were read longer than HistoryInterval ago: they join the figures as a load's
    // do, and OnLateScores runs. Nothing while ReadHistory is off.
    void RefreshHistory();
    std::chrono::steady_clock::duration HistoryInterval = std::chrono::minutes(10);
    // Waits until every look-up of the reads so far has ended; their scores are posted then.
    void WaitForLookups();
    // At Close: ends the look-ups under way, their History copies too, at their next block or
    // look-up, and waits for them; none that a later read leaves behind gives scores.
    void StopLookups();

private:
    void LoadExcludeFile();
    void Take(const TReadOutcome& outcome);
    void TakeLateScores(unsigned read, int origin, std::shared_ptr<const TLinkScores::TProfile> scores,
                        TProfileVisits pages);
    // Shows FTree under FMenu, whose items it had made go first.
    void ShowTree();
    TMenuItem* FMenu = nullptr;
    TBookmarkTree FTree;
    THostProgress FHostProgress{*this};
    bool FEnabled = false;
    std::vector<std::string> FExclude;
    const TBrowserOrigin* FChosen = nullptr;
    // The Chromium family's figures as every load of this component read them last.
    std::unique_ptr<chromium::TUsageCache> FUsage;
    // The read whose tree is shown, and whether this component is still there for posted work.
    unsigned FReadNumber = 0;
    // When the pages visited that the tree shows were read (by its Reload, or RefreshHistory).
    std::chrono::steady_clock::time_point FHistoryReadAt;
    std::shared_ptr<std::atomic<bool>> FAlive = std::make_shared<std::atomic<bool>>(true);
    // The look-ups left behind by the reads; they use FUsage, and go first.
    std::unique_ptr<chromium::TLateScores> FLate;
    // The one click handler of every link made for this component.
    TNotifyEvent FLinkClick = [this](TObject* sender) { MenuItemClick(sender); };
};

// Exclude file format. Read: lines end at CR LF, CR or LF, the first NUL ends the text, a last
// line without an end counts. Write: CR LF after every term.
std::vector<std::string> ParseExcludeText(const std::string& text);
std::string FormatExcludeText(const std::vector<std::string>& terms);
