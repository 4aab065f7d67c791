// Main window: the find window over every link of the menu, its hot key and its menu entry, the
// browsers' keywords it offers, and the picks that teach it what the user uses.
#include <chrono>
#include <new>
#include <optional>

#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "bookmarks/FindIndex.h"
#include "bookmarks/Keywords.h"
#include "bookmarks/NormalizedQuery.h"
#include "bookmarks/Picks.h"
#include "framework/Application.h"
#include "framework/FindWindow.h"
#include "framework/HotKeyText.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#include "platform/hotkey.h"
#include "platform/kept_files.h"

namespace {
// A row that is a keyword's search rather than a link: the keyword's number in this bit.
constexpr std::uint32_t kKeywordRow = 0x80000000u;

std::int64_t SecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The find window's view of the index: first the searches of a keyword the query begins with,
// then the links; for the empty query the links used most.
class TMenuFindSource : public TFindSource {
public:
    TMenuFindSource(const TFindIndex& index, const TBookmarks& bookmarks) : FIndex(index), FBookmarks(bookmarks) {}
    // Between a rebuild's start and its end the keywords are not looked at.
    bool KeywordsUsable = false;
    std::size_t Size() const override { return FIndex.Size(); }
    void Find(std::string_view query, std::vector<std::uint32_t>& entries) const override {
        FQuery = query;
        entries.clear();
        if (NormalizedQuery(query).empty()) {
            FIndex.MostUsed(entries);
            return;
        }
        std::vector<std::uint32_t> links;
        FIndex.Find(query, links);
        if (KeywordsUsable) Keywords().Match(query, entries);
        for (std::uint32_t& k : entries) k |= kKeywordRow;
        entries.insert(entries.end(), links.begin(), links.end());
    }
    TFindRow Row(std::uint32_t entry) const override {
        if (entry & kKeywordRow) {
            const std::size_t k = entry & ~kKeywordRow;
            const TKeyword& keyword = Keywords()[k];
            TFindIndex::TRow shown = FIndex.AddressRow(Keywords().Address(k, FQuery));
            // By the browser, not the keyword's form: a Vivaldi nickname takes its words as Firefox's do.
            const TBrowserOrigin* origin = FBookmarks.Tree().OriginOf(keyword.origin);
            const int image = origin && origin->Row->Family == TSourceFamily::Firefox ? FBookmarks.FirefoxLinkImage
                                                                                       : FBookmarks.ChromiumLinkImage;
            return {Keywords().Caption(k, FQuery), "Keyword \"" + keyword.keyword + "\"", std::move(shown.host), image};
        }
        TFindIndex::TRow row = FIndex.Row(entry);
        if (!row.tags.empty()) row.path += std::string(row.path.empty() ? "" : kFindRowSeparator) + "tags: " + row.tags;
        return {std::move(row.caption), std::move(row.path), std::move(row.host), row.image};
    }
    // A rebuild makes new items: the same link has the same folders, caption, address and origin.
    std::string Identity(std::uint32_t entry) const override {
        if (entry & kKeywordRow) {
            const TKeyword& keyword = Keywords()[entry & ~kKeywordRow];
            return "keyword\n" + keyword.keyword + '\n' + keyword.address + '\n' + std::to_string(keyword.origin);
        }
        const TBookmarkNode* link = FIndex.Item(entry);
        return FIndex.Row(entry).path + '\n' + std::string(link->Caption()) + '\n' + std::string(link->Address()) +
               '\n' + std::to_string(link->Origin);
    }
    const TKeywords& Keywords() const { return FBookmarks.Figures().Keywords; }

private:
    const TFindIndex& FIndex;
    const TBookmarks& FBookmarks;
    mutable std::string FQuery;  // the one the rows were found for
};
}  // namespace

void TForm1::CreateFindWindow() {
    FindIndex1 = std::make_unique<TFindIndex>();
    FindSource1 = std::make_unique<TMenuFindSource>(*FindIndex1, *Bookmarks1);
    FindWindow1 = new TFindWindow(this);
    FindWindow1->SetName("FindWindow1");
    FindWindow1->Source = FindSource1.get();
    FindWindow1->Images = BookMarkImageList;
    FindWindow1->SiteIcons = &Bookmarks1->SiteIcons();
    FindWindow1->OnOpen = [this](TObject* s, std::uint32_t entry) { FindWindow1Open(s, entry); };
}

void TForm1::RegisterFindHotKey() {
    // A key that cannot be read or that another program holds leaves the program without one,
    // silently: the menu entry still opens the window.
    const std::optional<platform::HotKey> key =
        ParseHotKey(SettingsFile->ReadString(kSectionOptions, "FindHotKey", "Ctrl+Alt+B"));
    if (!key) return;
    FindHotKey = platform::RegisterGlobalHotKey(*key, [this] { Application->Guard([this] { FindHotKeyPress(); }); });
    if (FindHotKey) Find1->Caption = std::string(kFind1Caption) + "\t" + HotKeyText(*key);
}

void TForm1::FindHotKeyPress() { FindWindow1->Toggle(); }

void TForm1::Find1Click(TObject*) { FindWindow1->Open(); }

void TForm1::FindWindow1Open(TObject*, std::uint32_t entry) {
    const std::string& query = FindWindow1->ChosenQuery();
    if (entry & kKeywordRow) {
        const auto& source = static_cast<const TMenuFindSource&>(*FindSource1);
        const TKeyword& keyword = source.Keywords()[entry & ~kKeywordRow];
        // Checked on the one road as every link: made of outside text, it may be no web address.
        const TBrowserOrigin* origin = Bookmarks1->Tree().OriginOf(keyword.origin);
        OpenLink({keyword.name, source.Keywords().Address(entry & ~kKeywordRow, query),
                  origin ? std::optional<TBrowserOrigin>(*origin) : std::nullopt});
        return;
    }
    const TBookmarkNode* node = FindIndex1->Item(entry);
    if (!node) return;
    // Opened after the window has finished its own steps, as a menu command runs; the link goes
    // as a value, since a reload may replace the tree first. A catalogue entry, origin 0, has
    // none in either tree.
    platform::Post([this, query, link = LinkOf(Bookmarks1->Tree(), *node)] {
        Application->Guard([&] {
            if (OpenLink(link)) RecordPick(query, link.Address);
        });
    });
}

void TForm1::ForgetFindIndex() {
    static_cast<TMenuFindSource&>(*FindSource1).KeywordsUsable = false;
    FindWindow1->SourceChanging();
    FindIndex1->Clear();
}

void TForm1::RebuildFindIndex() {
    // The catalogue's own caption begins its paths; the browsers' folders begin theirs.
    FindIndex1->Build({{&Bookmarks1->Tree().Root(), false}, {Catalogue.Root().First(), true}}, &Bookmarks1->Figures().Scores,
                      &Bookmarks1->Figures().Tags);
    FindIndex1->UsePicks(Learn ? Picks.get() : nullptr, SecondsNow());
    static_cast<TMenuFindSource&>(*FindSource1).KeywordsUsable = true;
    FindWindow1->SourceChanged();
}

void TForm1::RescoreFindIndex() {
    if (!FindIndex1 || !FindWindow1) return;
    FindWindow1->SourceChanging();
    try {
        FindIndex1->Rescore(&Bookmarks1->Figures().Scores);
    } catch (const std::bad_alloc&) {
        // No ranks to be had: the matches keep menu order within their classes.
    }
    FindWindow1->SourceChanged();
}

void TForm1::LoadPicks() {
    Picks = std::make_unique<TPicks>();
    const std::string path = PicksFilePath(false);
    if (Learn) Picks->Load(path, SecondsNow());
    else if (!path.empty()) platform::RemoveFile(path);
}

void TForm1::RecordPick(const std::string& query, const std::string& url) {
    if (!Learn || !Picks) return;
    const std::int64_t now = SecondsNow();
    if (!Picks->Record(query, url, now)) return;
    // A file that cannot be written loses the pick for the next start only; what another copy
    // of the program saved meanwhile is taken in, to rank here too.
    Picks->Save(PicksFilePath(true), now);
    FindIndex1->UsePicks(Picks.get(), now);
}
