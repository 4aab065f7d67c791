// TBookmarks: fills one menu item with the user's bookmarks of four sources, reports reading
// progress (to a progress sink, else through two host controls) and raises OnURL when a bookmark
// is chosen.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bookmarks/FolderSet.h"
#include "bookmarks/LineReader.h"
#include "bookmarks/ProgressSink.h"
#include "bookmarks/ReadSpots.h"
#include "bookmarks/StoreEntries.h"
#include "bookmarks/StoreRead.h"
#include "framework/BrowserOrigin.h"
#include "framework/Component.h"
#include "framework/Controls.h"
#include "platform/Exception.h"
#include "framework/Menus.h"
#include "framework/ReadInputs.h"
#include "framework/SiteIconTable.h"

namespace firefox { class TPlacesCache; struct ListedProfile; }
namespace chromium { class TBookmarksCache; }

using TURLEvent = std::function<void(TObject* Sender, std::string Caption, std::string URL)>;

// Raised when the exclude file can be neither read nor created.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// Raised inside a read once its stop flag is set, so that it ends at once; Reload catches it.
class EReadStopped : public Exception {
public:
    EReadStopped() : Exception("Read stopped") {}
};

// One menu level under the overflow rule: a running count and a current target that moves
// into a new ">>" submenu (made in 'arena' when given) whenever the level is full.
class TMenuLevel {
public:
    TMenuLevel(TMenuItem* item, int maxMenuItems, TMenuArena* arena = nullptr)
        : Target(item), FMax(maxMenuItems), FArena(arena) {}
    // The counting half: count one entry and open a ">>" submenu (with 'overflowImage') when
    // the level is full. Returns the item that is to receive the entry.
    TMenuItem* Count(int overflowImage = -1);
    // Both halves: count, then place the entry at the end of the current target.
    void Place(TMenuItem* entry, int overflowImage = -1) { Count(overflowImage)->Add(entry); }
    TMenuItem* Target;

private:
    int FMax;
    int FCount = 0;
    TMenuArena* FArena;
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
    // Whether the rows that 'value' switches are read: ReadChromium, ReadFirefox, or true.
    bool SwitchedOn(TSourceSwitch value) const;
    // Gives each family's image properties its rows' pictures.
    void UseTablePictures();
    bool ReadFavicons = true;           // false: no icon store is read, the links keep their pictures
    int SiteIconSize = 16;              // the menu picture's size, for which icons are chosen and scaled
    // A browser's program file, whose icon its top item shows: the search that opens links in
    // it, which lives a layer above. Unset, or an empty answer: the top item keeps its picture.
    std::function<std::string(const TSourceRow&)> BrowserExecutable;
    std::string BrowserExecutableOf(const TSourceRow& row) const {
        return BrowserExecutable ? BrowserExecutable(row) : std::string();
    }
    // The component whose MenuItemClick the links made here call: a live reload reads with a
    // component of its own and hands the links to this one. nullptr: this component.
    TBookmarks* ClickTarget = nullptr;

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

    // The readers of the original sources, and of every row of a browser family: Reload reads
    // the table's rows in order, each with its family's reader.
    void ReadExplorerFavorites();
    void ReadNavigatorBookmarks();
    void ReadCommunicatorBookmarks();
    void ReadOperaHotList();
    void ReadChromiumBookmarks();
    void ReadFirefoxBookmarks();
    // One row of the family; 'seen' holds the data folders read already, each of which is shown
    // once, under the first row that reaches it.
    void ReadChromiumRow(const TSourceRow& row, TFolderSet& seen);
    void ReadFirefoxRow(const TSourceRow& row, TFolderSet& seen);

    // Reader steps, public so that tests and fuzzers can drive them on their own.
    // 'stamp', when given, takes each folder as it is listed.
    void ScanFavoritesFolder(const std::string& path, TMenuItem* item, TTreeStamp* stamp = nullptr);
    void ParseNetscapeLevel(TMenuItem* parent);
    void ParseHotListLevel(TMenuItem* item);

    TLineReader BookmarkFile;  // shared by every level of the Netscape reader
    TLineReader HotListFile;   // the open hotlist while ReadOperaHotList runs

    // Progress signals: to Progress when set, else to the host controls, each painted at once
    // (a control that is not assigned is skipped). 'text' is what the status label shows.
    void SetStatus(TProgressKey source, const std::string& text);
    void SetCurrent(const std::string& caption);
    // A link item as every reader makes it.
    TMenuItem* MakeLink(const std::string& title, std::string_view url, int image);
    TMenuItem* MakeFolder(const std::string& title, int image);
    // Any other item of the tree (a top item, a separator), with 'caption' as it is.
    TMenuItem* MakeItem(std::string_view caption, int image = -1);
    // Where the readers make the items of the tree. The tree's items may outlive this
    // component; Reload and Adopt start it afresh once the tree they replace has gone.
    TMenuArena* Arena() { return &FArena; }
    TMenuArena TakeArena() { return std::move(FArena); }

    // Where the links of one browser profile came from: one record per profile read, kept until
    // the next Reload empties the menu. Returns the number a link item's Tag then holds.
    int AddOrigin(TBrowserOrigin origin);
    // The record of a link item's Tag; nullptr for the links of the original sources.
    const TBrowserOrigin* OriginOf(const TMenuItem& item) const;
    // While OnURL runs: the chosen link's origin; nullptr otherwise.
    const TBrowserOrigin* ChosenOrigin() const { return FChosen; }
    const std::vector<TBrowserOrigin>& Origins() const { return FOrigins; }
    std::vector<TBrowserOrigin> TakeOrigins() { return std::move(FOrigins); }

    // The site icons of the links read since the last Reload, each once however many links
    // share it; a link's ImageIndex names its icon here.
    TSiteIconTable& SiteIcons() { return FSiteIcons; }
    const TSiteIconTable& SiteIcons() const { return FSiteIcons; }
    TSiteIconTable TakeSiteIcons() { return std::move(FSiteIcons); }

    // What the last Reload read, in reading order, for watching it for changes.
    std::vector<TReadSpot> ReadSpots;
    // Set by the last Reload when something that is there could not be read (locked, damaged,
    // half written, too large for the memory): the tree is worth taking, but try again later.
    bool ReadIncomplete = false;
    // Set with ReadIncomplete when a profile or file that is there could not be read and no
    // earlier read stood in for it, and when the read was stopped: the tree lacks what it should
    // show, so a live reload drops it and tries again later.
    bool ReadMissing = false;
    // Both of the above at once, for the store at 'store' (a file's path), or for something
    // not named (the read stopped, the memory ran out).
    void MarkMissing(const std::string& store = std::string()) {
        ReadIncomplete = ReadMissing = true;
        if (store.empty()) FMissingUnnamed = true;
        else MissingStores.push_back(store);
    }
    // How a profile's store at 'store' was read, as the browser readers and their caches tell:
    // Previous makes the read incomplete, Failed also missing.
    void CountStoreRead(TStoreRead read, const std::string& store) {
        if (read == TStoreRead::Previous) ReadIncomplete = true;
        if (read == TStoreRead::Failed) MarkMissing(store);
    }
    // The stores that made the last Reload set ReadMissing, in reading order.
    std::vector<std::string> MissingStores;
    // Whether the last Reload missed only stores named in 'before': then its tree lacks nothing
    // that a tree read with those missing showed.
    bool MissedOnly(const std::vector<std::string>& before) const;
    // When set, the read ends as soon as *StopFlag is true: between two items, lines or entries,
    // and between two steps of a database query. The read then counts as incomplete and missing;
    // every copy it made is removed. Not owned.
    const std::atomic<bool>* StopFlag = nullptr;
    bool Stopped() const { return StopFlag && StopFlag->load(std::memory_order_relaxed); }
    // Raises EReadStopped when Stopped().
    void ThrowIfStopped() const {
        if (Stopped()) throw EReadStopped();
    }
    // A file the readers are about to read ('firefox': a profile's places database) or, with
    // WatchTree, a folder read with all its subfolders.
    void WatchFile(const std::string& path, bool firefox = false);
    void WatchTree(const std::string& folder, const platform::FileStamp& stamp);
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
    // When set, Firefox's profiles are read through it (a live reload's copies), and the
    // Chromium family's files through ChromiumCache: a store that cannot be read now is shown
    // as last read. Reload tells both when it begins and ends, so that they keep only the
    // profiles it read. Not owned; nullptr at start-up and Refresh.
    firefox::TPlacesCache* PlacesCache = nullptr;
    chromium::TBookmarksCache* ChromiumCache = nullptr;

    // Takes over a tree read by another component: Menu's items, the arena they were made in,
    // the origins and the site icons become those of 'root', 'arena', 'origins' and 'icons', in
    // one step; 'root' is left empty.
    void Adopt(TMenuItem& root, TMenuArena arena, std::vector<TBrowserOrigin> origins,
               std::vector<TReadSpot> spots, TSiteIconTable icons);

private:
    void LoadExcludeFile();
    void ReadRow(const TSourceRow& row, TFolderSet& seen);
    void ReadProfilesIni(const TSourceRow& row, const std::string& iniFolder);
    void ReadFirefoxProfiles(const TSourceRow& row, const std::vector<firefox::ListedProfile>& profiles);
    bool FMissingUnnamed = false;
    TMenuItem* FMenu = nullptr;
    TMenuArena FArena;
    bool FEnabled = false;
    std::vector<std::string> FExclude;
    std::vector<TBrowserOrigin> FOrigins;
    TSiteIconTable FSiteIcons;
    const TBrowserOrigin* FChosen = nullptr;
    // The one click handler of every link made for this component.
    TNotifyEvent FLinkClick = [this](TObject* sender) { MenuItemClick(sender); };
};

// Exclude file format. Read: lines end at CR LF, CR or LF, the first NUL ends the text, a last
// line without an end counts. Write: CR LF after every term.
std::vector<std::string> ParseExcludeText(const std::string& text);
std::string FormatExcludeText(const std::vector<std::string>& terms);

// Searches data[start..end) for 'pattern' (given in lower case), lower-casing the data's ASCII
// letters only. A NUL byte ends the candidates unless pastNul; a NUL or the end cuts a partial
// match. Returns the match's first position and sets matchEnd to its last, or kNotFound for both (end == kNotFound: no bound).
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
std::size_t SearchBuffer(const char* data, std::size_t start, const std::string& pattern,
                         std::size_t& matchEnd, std::size_t end, bool pastNul);
