// Placeholder until the reader lands.
#include "bookmarks/Bookmarks.h"

void TBookmarks::ReadNavigatorBookmarks() {}
void TBookmarks::ReadCommunicatorBookmarks() {}
std::size_t SearchBuffer(const char*, std::size_t, const std::string&, std::size_t& matchEnd, std::size_t, bool) { matchEnd = kNotFound; return kNotFound; }
