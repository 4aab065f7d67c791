// Main window: the find window over every link of the menu, its hot key and its menu entry.
#include <optional>

#include "app/booktray.h"
#include "bookmarks/Bookmarks.h"
#include "bookmarks/FindIndex.h"
#include "framework/Application.h"
#include "framework/FindWindow.h"
#include "framework/HotKeyText.h"
#include "framework/Menus.h"
#include "platform/hotkey.h"

namespace {
// The find window's view of the index.
class TMenuFindSource : public TFindSource {
public:
    explicit TMenuFindSource(const TFindIndex& index) : FIndex(index) {}
    std::size_t Size() const override { return FIndex.Size(); }
    void Find(std::string_view query, std::vector<std::uint32_t>& entries) const override {
        FIndex.Find(query, entries);
    }
    TFindRow Row(std::uint32_t entry) const override {
        TFindIndex::TRow row = FIndex.Row(entry);
        return {std::move(row.caption), std::move(row.path), std::move(row.host), row.image};
    }
    // A rebuild makes new items: the same link has the same folders, caption, address and origin.
    std::string Identity(std::uint32_t entry) const override {
        const TMenuItem* item = FIndex.Item(entry);
        return FIndex.Row(entry).path + '\n' + item->Caption + '\n' + item->Hint + '\n' + std::to_string(item->Tag);
    }

private:
    const TFindIndex& FIndex;
};
}  // namespace

void TForm1::CreateFindWindow() {
    FindIndex1 = std::make_unique<TFindIndex>();
    FindSource1 = std::make_unique<TMenuFindSource>(*FindIndex1);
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
    if (TMenuItem* link = FindIndex1->Item(entry)) PostMenuCommand(link);
}

void TForm1::ForgetFindIndex() {
    FindWindow1->SourceChanging();
    FindIndex1->Clear();
}

void TForm1::RebuildFindIndex() {
    // The catalogue's own caption begins its paths; the browsers' folders begin theirs.
    FindIndex1->Build({{Existing1, false}, {LinkDatabase1, true}});
    FindWindow1->SourceChanged();
}
