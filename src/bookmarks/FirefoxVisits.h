// The pages a Firefox-family profile visited, read from a private copy of its "places.sqlite"
// once its bookmarks are in the tree: on a thread of their own after the read, where the read
// leaves its look-ups behind, else (a live reload's worker) in the read, or from a cache.
#pragma once
#include <string>

class TSourceReader;

namespace firefox {
// Gives the owner's figures the pages visited of the profile 'folder', whose links carry
// 'origin': at once from the owner's usage cache where a live reload may take them, else read,
// late (delivered to the owner's LateScores with its ReadNumber) or now. Nothing when the
// owner's options read no history; a store that cannot be read gives none.
void GiveVisits(TSourceReader& owner, const std::string& folder, int origin);
}  // namespace firefox
