// What a read learns of the links' use besides the tree: the browsers' scores of its links and
// their keywords, handed over with the tree.
#pragma once
#include "bookmarks/Keywords.h"
#include "bookmarks/LinkScores.h"

struct TLinkFigures {
    TLinkScores Scores;
    TKeywords Keywords;
    bool operator==(const TLinkFigures&) const = default;
};
