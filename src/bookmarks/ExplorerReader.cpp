// Placeholder until the reader lands.
#include "bookmarks/Bookmarks.h"

void TBookmarks::ReadExplorerFavorites() {}
void TBookmarks::ScanFavoritesFolder(const std::string&, TMenuItem*) {}
