// The pictures of the program's bookmark strip ("BOOKMARKIMAGES") that the reloaded tree's
// folders and links show; the program and quorvel-dump give the same ones.
#pragma once
#include "bookmarks/Bookmarks.h"

inline void UseStripImages(TBookmarks& bookmarks) {
    bookmarks.NetscapeFolderImage = 1;
    bookmarks.NetscapeLinkImage = 2;
    bookmarks.ExplorerFolderImage = 4;
    bookmarks.ExplorerLinkImage = 5;
    bookmarks.OperaFolderImage = 4;
    bookmarks.OperaLinkImage = 6;
    bookmarks.ChromiumFolderImage = 4;
    bookmarks.ChromiumLinkImage = 12;
    bookmarks.FirefoxFolderImage = 4;
    bookmarks.FirefoxLinkImage = 13;
}
