// The one folding of a query, so that what the index compares and what is kept of it agree.
#include "bookmarks/NormalizedQuery.h"

#include "platform/ascii.h"
#include "platform/unicode.h"

std::string NormalizedQuery(std::string_view query) { return ascii::JoinedWords(platform::FoldForSearch(query)); }
