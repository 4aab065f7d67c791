// Builds the menu of a today's-browser store (Chromium family, Firefox) under the component's
// conventions: folder and link items, the overflow rule at every level, the exclude test, the
// web-address rule and the progress signal. The walkers of both stores feed it one entry at a
// time, so the depth of a store's nesting never becomes call depth.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/SourceReader.h"

class TStoreMenu {
public:
    // 'top' is the level entries go to first; not owned. Links get 'origin' as their Origin.
    TStoreMenu(TSourceReader& owner, TBookmarkNode* top, int folderImage, int linkImage, int origin = 0);

    // A folder item under the current level, which then becomes the current level. 'title'
    // is the store's own UTF-8 text.
    void OpenFolder(std::string_view title);
    // Back to the level that held the folder opened last.
    void CloseFolder();
    // A link item, unless the URL is not a web address or the name or URL is excluded; then
    // nothing at all (no count, no signal), and nullptr. An empty name gives the URL as caption.
    TBookmarkNode* AddLink(std::string_view name, std::string_view url);
    // A "-" item without image; it counts.
    void AddSeparator();
    // A greyed item without image or link that tells what the store could not show; it counts.
    void AddNote(std::string_view caption);

private:
    TSourceReader& FOwner;
    int FFolderImage, FLinkImage, FOrigin;
    std::vector<TMenuLevel> FLevels;
};

// Adds a top item 'caption' at the end of the owner's tree root, showing the icon of the program
// file 'executable' (BrowserIconIndex) or else image 3, and has 'build' fill it with each
// readable profile's store: directly under the top item when there is one profile,
// under an item per profile (its display name, 'folderImage', counted like a folder) when there
// are several. An error while building leaves the top item and what was built so far, but for
// two: running out of memory removes the top item and marks the read missing; EReadStopped
// passes on.
void AddStoreTopItem(TSourceReader& owner, const std::string& caption, int folderImage,
                     const std::vector<std::string>& profileNames,
                     const std::function<void(std::size_t profile, TBookmarkNode* item)>& build,
                     const std::string& executable = std::string());
