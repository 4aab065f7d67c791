// What a read learns of the links besides the tree: the browsers' scores of its links, their
// keywords and their tags, and the pages the browsers visited, handed over with the tree.
#pragma once
#include "bookmarks/Keywords.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/LinkTags.h"
#include "bookmarks/Visits.h"

struct TLinkFigures {
    TLinkScores Scores;
    TKeywords Keywords;
    TLinkTags Tags;
    TVisits Visits;
    bool operator==(const TLinkFigures&) const = default;
};
