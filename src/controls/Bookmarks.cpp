// The bookmark component: exclude list, the options its properties give, and the reload.
#include "controls/Bookmarks.h"

#include <algorithm>
#include <cstring>

#include "bookmarks/ChromiumUsage.h"
#include "bookmarks/TextDecoding.h"
#include "bookmarks/VisitsReading.h"
#include "controls/BookmarkMenu.h"
#include "platform/Characters.h"
#include "platform/ascii.h"
#include "platform/gui.h"
#include "platform/platform.h"

TBookmarks::TBookmarks(TComponent* AOwner)
    : TComponent(AOwner), FUsage(std::make_unique<chromium::TUsageCache>()) {
    FLate = std::make_unique<chromium::TLateScores>(
        [this, alive = FAlive](unsigned read, int origin, std::shared_ptr<const TLinkScores::TProfile> scores,
                               TProfileVisits pages) {
            platform::Post([this, alive, read, origin, scores, pages] {
                if (!*alive) return;
                try {
                    TakeLateScores(read, origin, scores, pages);
                } catch (...) {
                    // The search keeps the order it had.
                }
            });
        });
}

TBookmarks::~TBookmarks() {
    *FAlive = false;
    FLate.reset();  // ends the look-ups before what they use goes
}

void TBookmarks::TakeLateScores(unsigned read, int origin, std::shared_ptr<const TLinkScores::TProfile> scores,
                                TProfileVisits pages) {
    if (read != FReadNumber) return;  // a later read's tree is shown
    if (scores) FTree.Figures().Scores.AddProfile(origin, std::move(scores));
    if (pages && ReadHistory) FTree.Figures().Visits.Profiles[origin] = std::move(pages);
    if (OnLateScores) OnLateScores();
}

void TBookmarks::RefreshHistory() {
    if (!ReadHistory) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - FHistoryReadAt < HistoryInterval) return;
    FHistoryReadAt = now;
    const std::vector<TBrowserOrigin>& origins = FTree.Origins();
    for (std::size_t i = 0; i < origins.size(); ++i)
        ReadVisitsLate(*FLate, {origins[i], static_cast<int>(i + 1), FReadNumber, FExclude, ScoresAt, FUsage.get()},
                       InputsOrSystem());
}

void TBookmarks::WaitForLookups() { FLate->Wait(); }

void TBookmarks::StopLookups() { FLate->Stop(); }

void TBookmarks::AdoptFigures(TLinkFigures figures) {
    ++FReadNumber;
    FTree.Figures() = std::move(figures);
}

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

TReadOptions TBookmarks::Options() const {
    TReadOptions options;
    options.MaxMenuItems = MaxMenuItems;
    options.Exclude = FExclude;
    options.NetscapeFolderImage = NetscapeFolderImage;
    options.NetscapeLinkImage = NetscapeLinkImage;
    options.ExplorerFolderImage = ExplorerFolderImage;
    options.ExplorerLinkImage = ExplorerLinkImage;
    options.OperaFolderImage = OperaFolderImage;
    options.OperaLinkImage = OperaLinkImage;
    options.ChromiumFolderImage = ChromiumFolderImage;
    options.ChromiumLinkImage = ChromiumLinkImage;
    options.FirefoxFolderImage = FirefoxFolderImage;
    options.FirefoxLinkImage = FirefoxLinkImage;
    options.ReadChromium = ReadChromium;
    options.ReadFirefox = ReadFirefox;
    options.ReadFavicons = ReadFavicons;
    options.ReadHistory = ReadHistory;
    options.SiteIconSize = SiteIconSize;
    options.BrowserExecutable = BrowserExecutable;
    options.UsageCache = FUsage.get();
    options.LateScores = FLate.get();
    options.ReadNumber = FReadNumber;
    options.ScoresAt = ScoresAt;
    options.StoreRows = StoreRows;
    return options;
}

void TBookmarks::Take(const TReadOutcome& outcome) {
    ReadSpots.insert(ReadSpots.end(), outcome.Spots.begin(), outcome.Spots.end());
    ReadIncomplete = ReadIncomplete || outcome.Incomplete;
    ReadMissing = ReadMissing || outcome.Missing;
    MissingStores.insert(MissingStores.end(), outcome.MissingStores.begin(), outcome.MissingStores.end());
}

void TBookmarks::ShowTree() { ShowBookmarkTree(*FMenu, FTree.Root(), &FLinkClick); }

void TBookmarks::Reload() {
    if (!FMenu || Designing()) return;
    FMenu->Clear();  // its items refer to the tree that goes now
    FTree = TBookmarkTree();
    ++FReadNumber;
    FHistoryReadAt = std::chrono::steady_clock::now();
    ReadSpots.clear();
    ReadIncomplete = false;
    ReadMissing = false;
    MissingStores.clear();
    MaxMenuItems = MaxMenuItemsFor(InputsOrSystem().MenuRowHeight(), InputsOrSystem().FullScreenClientHeight());
    TTreeBuilder builder;
    try {
        Take(ReadAll(Options(), InputsOrSystem(), builder, Progress ? *Progress : FHostProgress));
    } catch (...) {
        // A host's progress handler may raise: what was read until then shows all the same.
        FTree = builder.Take();
        ShowTree();
        throw;
    }
    FTree = builder.Take();
    ShowTree();
}

void TBookmarks::UseTablePictures() {
    for (const TSourceRow& row : SourceRows()) {
        auto [folder, link] = [&]() -> std::pair<int*, int*> {
            switch (row.Family) {
            case TSourceFamily::Favorites: return {&ExplorerFolderImage, &ExplorerLinkImage};
            case TSourceFamily::NetscapeFile:
            case TSourceFamily::CommunicatorProfiles:
            case TSourceFamily::ExportedFile: return {&NetscapeFolderImage, &NetscapeLinkImage};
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

int TBookmarks::MaxMenuItemsFor(int r, int h) {
    if (r <= 0 || h <= 0) return 0;
    const int m = h / r - 4;
    return m >= 3 ? m : 0;
}

std::string TBookmarks::ShortenCaption(std::string_view text) { return TTreeBuilder::ShortenCaption(text); }

bool TBookmarks::PassesExcludeList(std::string_view text) const { return PassesExcludeTerms(FExclude, text); }

void TBookmarks::MenuItemClick(TObject* Sender) {
    const TBookmarkNode* link = BookmarkNodeOf(Sender);
    if (!link || link->Address().empty() || !OnURL) return;
    FChosen = FTree.OriginOf(link->Origin);
    try {
        OnURL(this, std::string(link->Caption()), std::string(link->Address()));
    } catch (...) {
        FChosen = nullptr;
        throw;
    }
    FChosen = nullptr;
}

void TBookmarks::Adopt(TBookmarkTree tree, std::vector<TReadSpot> spots) {
    if (FMenu) FMenu->Clear();  // its items refer to the tree that goes now
    ++FReadNumber;
    FTree = std::move(tree);
    if (FMenu) ShowTree();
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

void TBookmarks::SetCurrent(std::string_view caption) {
    if (Progress) {
        Progress->EntryRead(caption);
        return;
    }
    if (!Current) return;
    Current->SetText(caption);  // notifies the host only when the text really changes
    Current->Update();
}
