// What a load read, kept for watching: the folders, and in each the file whose stamp tells
// whether it was written since. Also the tally of a load's progress signals made without a host.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/folder_watch.h"

struct TReadSpot {
    std::string folder;
    bool subtree = false;          // the Favorites: every change below counts
    std::string file;              // full path; empty: any change in the folder counts
    bool firefox = false;          // a profile's places database, read again at most once a minute
    platform::FileStamp stamp;     // taken before the file (or, with 'subtree', the tree) was read
};

// The stamp of a folder tree, folded from the stamps of its folders in any order: an entry made,
// removed or renamed in any of them gives another. (A file written in place does not: the
// change notifications tell that.) The folders are those the Favorites reader lists: every
// subfolder whose name does not begin with a dot.
class TTreeStamp {
public:
    void AddFolder(const std::string& path);
    platform::FileStamp Value() const { return {true, FFolders, FHash}; }

private:
    std::uint64_t FFolders = 0, FHash = 0;
};
// The stamp of the tree below 'folder' as the reader would take it now. Missing: {false,0,0}.
platform::FileStamp TreeStampOf(const std::string& folder);
// Whether what 'spot' names was written since its stamp was taken.
bool SpotChanged(const TReadSpot& spot);

// The progress changes a load would have made in the main window, counted as its hidden edit
// counts them: a caption equal to the one before is no change.
class TProgressTally {
public:
    explicit TProgressTally(std::string editText = std::string()) : FLastCaption(std::move(editText)) {}
    void Status(const std::string& text) { FStatus = text; }
    void Caption(const std::string& caption) {
        if (caption == FLastCaption) return;
        FLastCaption = caption;
        if (Runs.empty() || Runs.back().first != FStatus) Runs.emplace_back(FStatus, 0);
        ++Runs.back().second;
    }
    // The status text of each run of changes, with its number of changes, in order.
    std::vector<std::pair<std::string, int>> Runs;

private:
    std::string FStatus, FLastCaption;
};
