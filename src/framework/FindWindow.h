// The "Find Bookmark" window's model: the query, the matching rows, the selection and the keys.
// A window-system peer (framework/find_window.h) mirrors it; without one it runs alone.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Component.h"

class TImageList;
class TSiteIconTable;

// One row as the window shows it.
struct TFindRow {
    std::string caption;
    std::string path;   // folder path, and what else places the link; shown grey
    std::string host;   // of the address, shown grey after the path
    int image = -1;     // picture of the source
};
// Between the parts of a row's grey line: a middle dot with two blanks either side.
inline constexpr char kFindRowSeparator[] = "  \xC2\xB7  ";

// What the window searches, by entry number. The owner keeps it alive while the window uses it.
class TFindSource {
public:
    virtual ~TFindSource() = default;
    virtual std::size_t Size() const = 0;
    // Entries matching the query, best first; for an empty or blank query the links used most
    // (none when nothing is known of their use).
    virtual void Find(std::string_view query, std::vector<std::uint32_t>& entries) const = 0;
    virtual TFindRow Row(std::uint32_t entry) const = 0;
    // Equal for the same link in the source before and after a rebuild.
    virtual std::string Identity(std::uint32_t entry) const = 0;
};

class TFindWindow;
class TFindPeer {
public:
    virtual ~TFindPeer() = default;
    virtual void Shown(TFindWindow& window) = 0;    // opened: show, raise, take the foreground
    virtual void Hidden(TFindWindow& window) = 0;   // closed: hide, without taking anything
    virtual void Changed(TFindWindow& window) = 0;  // rows or selection changed
};

using TFindOpenEvent = std::function<void(TObject* Sender, std::uint32_t entry)>;

class TFindWindow : public TComponent {
public:
    explicit TFindWindow(TComponent* AOwner) : TComponent(AOwner) {}

    TFindSource* Source = nullptr;
    const TImageList* Images = nullptr;  // the rows' pictures, by TFindRow::image
    const TSiteIconTable* SiteIcons = nullptr;  // and those from kSiteIconBase up
    // The chosen entry, after the window has closed; ChosenQuery() is the query that found it.
    TFindOpenEvent OnOpen;
    const std::string& ChosenQuery() const { return FChosenQuery; }
    // Rows a Page Up or Page Down moves; the peer sets it from the list's height.
    int PageRows = 10;

    bool IsOpen() const { return FOpen; }
    // Opening starts with an empty query, whose rows are the links used most; both do nothing
    // when already so.
    void Open();
    void Close();
    void Toggle() { FOpen ? Close() : Open(); }

    const std::string& Query() const { return FQuery; }
    // Finds again; the first row is selected.
    void SetQuery(std::string query);
    const std::vector<std::uint32_t>& Rows() const { return FRows; }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    TFindRow Row(int row) const;
    int Selected() const { return FSelected; }  // -1: none
    void Select(int row);                        // clamped to the rows
    // The grey line of an empty query: "Type to find among N bookmarks", or over the links
    // used most "Your most used links. Type to find among N bookmarks".
    std::string EmptyText() const;

    // Up, Down, Page Up, Page Down, Ctrl+Home, Ctrl+End move the selection; Enter opens it;
    // Escape closes. False for every other key, which the edit box keeps.
    bool KeyDown(int virtualKey, bool ctrl);
    // Double click on a row, or Enter: opens it and closes the window.
    void Choose(int row);
    void OpenSelected();
    // The window lost the foreground.
    void Deactivated() { Close(); }
    // The source is about to change: the rows go, and nothing reads the source until
    // SourceChanged, which finds the query again in the rebuilt source with the selection on
    // the same link where it is still there (else the first row). A closed window stays closed.
    void SourceChanging();
    void SourceChanged();

    void SetPeer(std::unique_ptr<TFindPeer> peer) { FPeer = std::move(peer); }
    TFindPeer* Peer() const { return FPeer.get(); }

private:
    void Changed();  // notes the selected link's identity and tells the peer
    bool FOpen = false;
    std::string FQuery;
    std::vector<std::uint32_t> FRows;
    int FSelected = -1;
    std::string FKept;  // identity of the selected link, kept across rebuilds
    std::string FChosenQuery;
    std::unique_ptr<TFindPeer> FPeer;
};

struct TFindBounds {
    int left, top, width, height;
};
// Where the window goes: about 600 x 420 at 96 dots per inch, scaled with 'dpi', no larger than
// the work area, centred on it.
TFindBounds FindWindowBounds(int dpi, const TFindBounds& workArea);
