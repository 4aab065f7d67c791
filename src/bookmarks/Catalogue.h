// The link catalogue behind "&Popular Web Sites": categories, their entries and the hosts, and
// the tree the menu and the Find window show it as.
#pragma once
#include <string>
#include <vector>

#include "bookmarks/BookmarkTree.h"

// The maker runs no redirect host yet: these live under the reserved "example" domain, like
// the product site, so no link can lead to a domain someone else may own.
inline constexpr const char* kCatalogueHost = "links.quorvel.example";  // one path per partner
inline constexpr const char* kShopHost = "shop.quorvel.example";        // one path per shop

// Caption "-" is a separator and has no URL.
struct TCatalogueLink {
    std::string Caption;
    std::string URL;
};

struct TCatalogueCategory {
    std::string Caption;
    std::string Hint;  // the category's description; nothing displays it
    std::vector<TCatalogueLink> Links;
};

// The seven categories in menu order.
const std::vector<TCatalogueCategory>& LinkCatalogue();
// The catalogue as the menu shows it: under the root one node "&Popular Web Sites" (picture 3),
// holding the categories (picture 1), holding their links (picture 2) and separators.
TBookmarkTree CatalogueTree();
