// The bookmark component: exclude list, reload driver and the conventions every reader shares.
#include "bookmarks/Bookmarks.h"

#include <algorithm>
#include <cstring>

#include "bookmarks/ChromiumReader.h"
#include "bookmarks/FirefoxReader.h"
#include "bookmarks/TextDecoding.h"
#include "framework/Characters.h"
#include "platform/ascii.h"
#include "platform/platform.h"

TMenuItem* TMenuLevel::Count(int overflowImage) {
    ++FCount;
    if (FMax > 0 && FCount >= FMax) {
        TMenuItem* more = TMenuItem::New(">>", {}, FArena);
        more->ImageIndex = overflowImage;
        Target->Add(more);
        Target = more;
        FCount = 1;
    }
    return Target;
}

TBookmarks::TBookmarks(TComponent* AOwner) : TComponent(AOwner) {}

TBookmarks::~TBookmarks() = default;

std::vector<std::string> ParseExcludeText(const std::string& text) {
    std::vector<std::string> terms;
    const size_t end = std::min(text.find('\0'), text.size());
    size_t start = 0, i = 0;
    while (i < end) {
        if (text[i] == '\r' || text[i] == '\n') {
            terms.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < end && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < end) terms.push_back(text.substr(start, end - start));
    return terms;
}

std::string FormatExcludeText(const std::vector<std::string>& terms) {
    std::string text;
    for (const std::string& t : terms) text += t + "\r\n";
    return text;
}

void TBookmarks::LoadExcludeFile() {
    std::string text;
    if (platform::ReadWholeFile(ExcludeFileName, text)) {
        FExclude = ParseExcludeText(ToProcessText(text, DetectTextEncoding(text)));
        return;
    }
    if (!platform::WriteWholeFile(ExcludeFileName, FormatExcludeText(FExclude)))
        throw EFCreateError("Cannot create file " + ExcludeFileName);
}

void TBookmarks::SetEnabled(bool value) {
    LoadExcludeFile();
    FEnabled = value;
    if (FEnabled && !Designing()) Reload();
}

void TBookmarks::SetMenu(TMenuItem* item) {
    FMenu = item;
    if (FEnabled && !Designing()) Reload();
}

void TBookmarks::Reload() {
    if (!FMenu || Designing()) return;
    FMenu->Clear();
    FArena.Reset();
    FOrigins.clear();
    FSiteIcons.Clear();
    ReadSpots.clear();
    ReadIncomplete = false;
    ReadMissing = false;
    MissingStores.clear();
    FMissingUnnamed = false;
    MaxMenuItems = MaxMenuItemsFor(InputsOrSystem().MenuRowHeight(), InputsOrSystem().FullScreenClientHeight());
    if (PlacesCache) PlacesCache->BeginRead();
    if (ChromiumCache) ChromiumCache->BeginRead();
    try {
        // A reader that swallows errors may swallow the stop too: it is asked again after each.
        TFolderSet seen;
        // The stores the user named follow their family's rows, so that the family's progress
        // is one run.
        const std::span<const TSourceRow> rows = SourceRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            ThrowIfStopped();
            ReadRow(rows[i], seen);
            if (!StoreRows || (i + 1 < rows.size() && rows[i + 1].Family == rows[i].Family)) continue;
            for (const TSourceRow& row : StoreRows->Rows()) {
                if (row.Family != rows[i].Family) continue;
                ThrowIfStopped();
                ReadRow(row, seen);
            }
        }
        ThrowIfStopped();
    } catch (const EReadStopped&) {
        // The caches keep every profile: those not reached yet are still there.
        MarkMissing();
        return;
    }
    if (PlacesCache) PlacesCache->EndRead();
    if (ChromiumCache) ChromiumCache->EndRead();
}

void TBookmarks::ReadRow(const TSourceRow& row, TFolderSet& seen) {
    switch (row.Family) {
    case TSourceFamily::Favorites: return ReadExplorerFavorites();
    case TSourceFamily::NetscapeFile: return ReadNavigatorBookmarks();
    case TSourceFamily::CommunicatorProfiles: return ReadCommunicatorBookmarks();
    case TSourceFamily::OperaHotlist: return ReadOperaHotList();
    case TSourceFamily::Chromium: return ReadChromiumRow(row, seen);
    case TSourceFamily::Firefox: return ReadFirefoxRow(row, seen);
    }
}

bool TBookmarks::SwitchedOn(TSourceSwitch value) const {
    if (value == TSourceSwitch::Chromium) return ReadChromium;
    if (value == TSourceSwitch::Firefox) return ReadFirefox;
    return true;
}

void TBookmarks::UseTablePictures() {
    for (const TSourceRow& row : SourceRows()) {
        auto [folder, link] = [&]() -> std::pair<int*, int*> {
            switch (row.Family) {
            case TSourceFamily::Favorites: return {&ExplorerFolderImage, &ExplorerLinkImage};
            case TSourceFamily::NetscapeFile:
            case TSourceFamily::CommunicatorProfiles: return {&NetscapeFolderImage, &NetscapeLinkImage};
            case TSourceFamily::OperaHotlist: return {&OperaFolderImage, &OperaLinkImage};
            case TSourceFamily::Chromium: return {&ChromiumFolderImage, &ChromiumLinkImage};
            case TSourceFamily::Firefox: break;
            }
            return {&FirefoxFolderImage, &FirefoxLinkImage};
        }();
        *folder = row.Picture.Folder;
        *link = row.Picture.Link;
    }
}

bool TBookmarks::MissedOnly(const std::vector<std::string>& before) const {
    if (FMissingUnnamed) return false;
    for (const std::string& store : MissingStores)
        if (std::find(before.begin(), before.end(), store) == before.end()) return false;
    return true;
}

int TBookmarks::MaxMenuItemsFor(int r, int h) {
    if (r <= 0 || h <= 0) return 0;
    const int m = h / r - 4;
    return m >= 3 ? m : 0;
}

namespace {
// The caption of a text of more than 45 characters: its first and last 21 around "...". Empty
// for a shorter text, which is its own caption: a reader need not copy it first.
std::string Shortened(std::string_view text) {
    if (characters::HeadBytes(text, 45) == text.size()) return {};
    const size_t head = characters::HeadBytes(text, 21), tail = characters::TailBytes(text, 21);
    std::string caption;
    caption.reserve(head + 3 + tail);
    caption.append(text.substr(0, head)).append("...").append(text.substr(text.size() - tail));
    return caption;
}
}  // namespace

std::string TBookmarks::ShortenCaption(std::string_view text) {
    std::string caption = Shortened(text);
    if (caption.empty()) return std::string(text);
    return caption;
}

namespace {
// True when 'term' (not empty) occurs in 'text', ASCII letters of either case alike. The places
// where it may start are found with memchr for each case of its first character, so the text,
// perhaps a huge line, is neither copied nor folded whole.
bool ContainsNoCase(std::string_view text, const std::string& term) {
    if (term.size() > text.size()) return false;
    const char* const begin = text.data();
    const size_t starts = text.size() - term.size() + 1;
    auto next = [&](char c, size_t from) {
        const void* hit = std::memchr(begin + from, c, starts - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - begin) : starts;
    };
    const char upper = ascii::Upper(term[0]), lower = ascii::Lower(term[0]);
    size_t atUpper = next(upper, 0);
    size_t atLower = lower == upper ? starts : next(lower, 0);
    for (;;) {
        const size_t at = std::min(atUpper, atLower);
        if (at == starts) return false;
        size_t k = 1;
        while (k < term.size() && ascii::Upper(begin[at + k]) == ascii::Upper(term[k])) ++k;
        if (k == term.size()) return true;
        if (at == atUpper) atUpper = next(upper, at + 1);
        else atLower = next(lower, at + 1);
    }
}
}  // namespace

bool TBookmarks::PassesExcludeList(std::string_view text) const {
    // Every term is tried, however long the list: a 16-bit index would stop at 65,535 terms,
    // and a term silently ignored past it would let through what the user excluded.
    for (const std::string& term : FExclude)
        if (!term.empty() && ContainsNoCase(text, term)) return false;
    return true;
}

void TBookmarks::MenuItemClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item || item->Hint.empty() || !OnURL) return;
    FChosen = OriginOf(*item);
    try {
        OnURL(this, item->Caption, item->Hint);
    } catch (...) {
        FChosen = nullptr;
        throw;
    }
    FChosen = nullptr;
}

int TBookmarks::AddOrigin(TBrowserOrigin origin) {
    FOrigins.push_back(std::move(origin));
    return static_cast<int>(FOrigins.size());
}

const TBrowserOrigin* TBookmarks::OriginOf(const TMenuItem& item) const {
    if (item.Tag <= 0 || static_cast<size_t>(item.Tag) > FOrigins.size()) return nullptr;
    return &FOrigins[static_cast<size_t>(item.Tag) - 1];
}

void TBookmarks::WatchFile(const std::string& path, bool firefox) {
    const size_t cut = path.rfind(platform::kPathDelim);
    if (cut == std::string::npos) return;
    ReadSpots.push_back({path.substr(0, cut), false, path, firefox, platform::StampOf(path)});
}

void TBookmarks::WatchTree(const std::string& folder, const platform::FileStamp& stamp) {
    ReadSpots.push_back({folder, true, {}, false, stamp});
}

void TBookmarks::Adopt(TMenuItem& root, TMenuArena arena, std::vector<TBrowserOrigin> origins,
                       std::vector<TReadSpot> spots, TSiteIconTable icons) {
    FMenu->Clear();
    FArena = std::move(arena);
    FMenu->ReplaceItems(root);
    FOrigins = std::move(origins);
    FSiteIcons = std::move(icons);
    ReadSpots = std::move(spots);
}

void TBookmarks::SetStatus(TProgressKey source, const std::string& text) {
    if (Progress) {
        Progress->SourceBegins(source, text);
        return;
    }
    if (!Status) return;
    Status->SetCaption(text);
    Status->Update();
}

void TBookmarks::SetCurrent(const std::string& caption) {
    if (Progress) {
        Progress->EntryRead(caption);
        return;
    }
    if (!Current) return;
    Current->SetText(caption);  // notifies the host only when the text really changes
    Current->Update();
}

TMenuItem* TBookmarks::MakeLink(const std::string& title, std::string_view url, int image) {
    ThrowIfStopped();
    const std::string shortened = Shortened(title);
    auto* item = TMenuItem::New(shortened.empty() ? std::string_view(title) : std::string_view(shortened), url, &FArena);
    item->ImageIndex = image;
    item->OnClick.Share(&(ClickTarget ? ClickTarget : this)->FLinkClick);
    return item;
}

TMenuItem* TBookmarks::MakeFolder(const std::string& title, int image) {
    const std::string shortened = Shortened(title);
    return MakeItem(shortened.empty() ? std::string_view(title) : std::string_view(shortened), image);
}

TMenuItem* TBookmarks::MakeItem(std::string_view caption, int image) {
    ThrowIfStopped();
    auto* item = TMenuItem::New(caption, {}, &FArena);
    item->ImageIndex = image;
    return item;
}
