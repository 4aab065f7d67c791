// Placeholder until the reader lands.
#include "bookmarks/Bookmarks.h"

void TBookmarks::ParseNetscapeLevel(TMenuItem*) {}
