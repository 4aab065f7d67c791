// The menu-building conventions shared by the Chromium-family and Firefox readers.
#include "bookmarks/StoreMenu.h"

#include <memory>
#include <new>

#include "bookmarks/BrowserIcon.h"
#include "bookmarks/TextDecoding.h"
#include "bookmarks/WebAddress.h"

TStoreMenu::TStoreMenu(TSourceReader& owner, TBookmarkNode* top, int folderImage, int linkImage, int origin)
    : FOwner(owner), FFolderImage(folderImage), FLinkImage(linkImage), FOrigin(origin) {
    FLevels.push_back(owner.Level(top));
}

void TStoreMenu::OpenFolder(std::string_view title) {
    TBookmarkNode* target = FLevels.back().Count();
    std::string converted;
    TBookmarkNode* folder = FOwner.Tree.MakeFolder(ToProcessText(title, TextEncoding::Utf8, converted), FFolderImage);
    target->Add(folder);
    FLevels.push_back(FOwner.Level(folder));
}

void TStoreMenu::CloseFolder() {
    if (FLevels.size() > 1) FLevels.pop_back();
}

TBookmarkNode* TStoreMenu::AddLink(std::string_view name, std::string_view url) {
    FOwner.Tree.ThrowIfStopped();  // before the tests: a store of links that leave no item ends too
    // Most names and addresses are ASCII, or the process's text is UTF-8: no copy of them.
    std::string convertedAddress, convertedTitle;
    const std::string_view address = ToProcessText(url, TextEncoding::Utf8, convertedAddress);
    if (!IsWebAddress(address)) return nullptr;  // the tray could not open it
    const std::string_view title = ToProcessText(name, TextEncoding::Utf8, convertedTitle);
    if (!FOwner.Options.PassesExcludeList(title) || !FOwner.Options.PassesExcludeList(address)) return nullptr;
    TBookmarkNode* link = FOwner.Tree.MakeLink(title.empty() ? address : title, address, FLinkImage);
    link->Origin = FOrigin;
    FLevels.back().Count()->Add(link);
    FOwner.Progress.EntryRead(link->Caption());
    return link;
}

void TStoreMenu::AddSeparator() {
    TBookmarkNode* line = FOwner.Tree.MakeItem("-");
    FLevels.back().Place(line);
}

void TStoreMenu::AddNote(std::string_view caption) {
    TBookmarkNode* note = FOwner.Tree.MakeItem(caption);
    note->Enabled = false;
    FLevels.back().Place(note);
}

void AddStoreTopItem(TSourceReader& owner, const std::string& caption, int folderImage,
                     const std::vector<std::string>& profileNames,
                     const std::function<void(std::size_t profile, TBookmarkNode* item)>& build,
                     const std::string& executable) {
    TBookmarkNode* top = owner.Tree.MakeItem(caption, BrowserIconIndex(executable, owner.Options.SiteIconSize, owner.Tree.SiteIcons(), 3));
    owner.Tree.Root->Add(top);
    try {
        if (profileNames.size() == 1) {
            build(0, top);
            return;
        }
        TMenuLevel level = owner.Level(top);
        for (std::size_t i = 0; i < profileNames.size(); ++i) {
            TBookmarkNode* item = owner.Tree.MakeFolder(profileNames[i], folderImage);
            level.Place(item);
            build(i, item);
        }
    } catch (const EReadStopped&) {
        throw;
    } catch (const std::bad_alloc&) {
        // Out of memory part-way: no half-built tree stays, and the read is incomplete.
        owner.Tree.Root->Remove(top);
        owner.Outcome.MarkMissing();
    } catch (...) {
        // As the Netscape readers do: the top item and what was read so far stay.
    }
}
