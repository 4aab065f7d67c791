// Placeholder until the reader lands.
#include "bookmarks/Bookmarks.h"

void TBookmarks::ReadOperaHotList() {}
void TBookmarks::ParseHotListLevel(TMenuItem*) {}
