// What a load read, kept for watching: the folders, and in each the file whose stamp tells
// whether it was written since.
#pragma once
#include <cstdint>
#include <string>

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
    // The same with the folder's stamp taken already.
    void AddFolder(const std::string& path, const platform::FileStamp& stamp);
    platform::FileStamp Value() const { return {true, FFolders, FHash}; }

private:
    std::uint64_t FFolders = 0, FHash = 0;
};
// The stamp of the tree below 'folder' as the reader would take it now. Missing: {false,0,0}.
platform::FileStamp TreeStampOf(const std::string& folder);
// Whether what 'spot' names was written since its stamp was taken.
bool SpotChanged(const TReadSpot& spot);
