// A node of a tree taken as a link value.
#include "bookmarks/Link.h"

TLink LinkOf(const TBookmarkTree& tree, const TBookmarkNode& node) {
    TLink link{std::string(node.Caption()), std::string(node.Address()), std::nullopt};
    if (const TBrowserOrigin* origin = tree.OriginOf(node)) link.Origin = *origin;
    return link;
}
