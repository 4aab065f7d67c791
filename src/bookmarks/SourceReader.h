// The readers of every source, as one read over plain values: what it is told (TReadOptions),
// what it asks (TReadInputs), where it makes its tree (TTreeBuilder) and where it reports its
// progress (TProgressSink). Nothing of the component that shows the tree is reached from here.
#pragma once
#include <map>
#include <cstddef>
#include <string>
#include <vector>

#include "bookmarks/FolderSet.h"
#include "bookmarks/LineReader.h"
#include "bookmarks/ProgressSink.h"
#include "bookmarks/ReadOptions.h"
#include "bookmarks/ReadOutcome.h"
#include "bookmarks/TreeBuilder.h"
#include "bookmarks/ReadInputs.h"

namespace firefox { struct ListedProfile; }

// How a Netscape bookmark file is read: by the lines Navigator and Communicator write, or as
// browsers export it today, where a lone LF ends a line too, each entry (from its "<DT", "<HR"
// or "</DL") is a line of its own however the file runs them together, and a link that is not a
// web address leaves nothing (no item, no count, no signal).
enum class TNetscapeFile { Navigator, Exported };

// Every row of the table in order, each with its family's reader, into builder.Root. A stop
// (the builder's flag) ends the read at once; it then counts as missing.
TReadOutcome ReadAll(const TReadOptions& options, const TReadInputs& inputs, TTreeBuilder& builder,
                     TProgressSink& progress);

// One read: the four things it is given, and what it found besides the tree.
class TSourceReader {
public:
    TSourceReader(const TReadOptions& options, const TReadInputs& inputs, TTreeBuilder& builder,
                  TProgressSink& progress)
        : Options(options), Inputs(inputs), Tree(builder), Progress(progress) {}

    const TReadOptions& Options;
    const TReadInputs& Inputs;
    TTreeBuilder& Tree;
    TProgressSink& Progress;
    TReadOutcome Outcome;

    // The rows in order, as ReadAll reads them; EReadStopped passes on.
    void ReadRows();
    // The readers of the original sources, and of every row of a browser family.
    void ReadExplorerFavorites();
    void ReadNavigatorBookmarks();
    void ReadCommunicatorBookmarks();
    void ReadOperaHotList();
    // A "Stores" row of the exported files: its file under a top item of the row's caption.
    void ReadExportedFile(const TSourceRow& row);
    void ReadChromiumBookmarks();
    void ReadFirefoxBookmarks();
    // One row of the family; 'seen' holds the data folders read already, each of which is shown
    // once, under the first row that reaches it.
    void ReadChromiumRow(const TSourceRow& row, TFolderSet& seen);
    void ReadFirefoxRow(const TSourceRow& row, TFolderSet& seen);

    // Reader steps, open so that tests and fuzzers can drive them on their own.
    // 'stamp', when given, takes each folder as it is listed.
    void ScanFavoritesFolder(const std::string& path, TBookmarkNode* item, TTreeStamp* stamp = nullptr);
    // BookmarkFile, open with TLineEnd::AnyBreak for an exported file.
    void ParseNetscapeLevel(TBookmarkNode* parent, TNetscapeFile kind = TNetscapeFile::Navigator);
    void ParseHotListLevel(TBookmarkNode* item);
    TLineReader BookmarkFile;  // shared by every level of the Netscape reader
    TLineReader HotListFile;   // the open hotlist while ReadOperaHotList runs

    // A file about to be read ('firefox': a profile's places database) or, with WatchTree, a
    // folder read with all its subfolders. Gives the stamp taken.
    platform::FileStamp WatchFile(const std::string& path, bool firefox = false);
    void WatchTree(const std::string& folder, const platform::FileStamp& stamp);
    // The folder a row's data root names, asked of the inputs once per read: every row of a
    // family shares it, and under Windows each registry read costs as much as a row's folder check.
    const std::string& DataBase(const TSourceRow& row);
    // A level of 'item' under the overflow rule with the options' bound.
    TMenuLevel Level(TBookmarkNode* item) { return Tree.Level(item, Options.MaxMenuItems); }

private:
    void ReadRow(const TSourceRow& row, TFolderSet& seen);
    void ReadProfilesIni(const TSourceRow& row, const std::string& iniFolder);
    void ReadFirefoxProfiles(const TSourceRow& row, const std::vector<firefox::ListedProfile>& profiles);
    std::map<TDataRoot, std::string> FDataBases;
};

// Searches data[start..end) for 'pattern' (given in lower case), lower-casing the data's ASCII
// letters only. A NUL byte ends the candidates unless pastNul; a NUL or the end cuts a partial
// match. Returns the match's first position and sets matchEnd to its last, or kNotFound for both (end == kNotFound: no bound).
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
std::size_t SearchBuffer(const char* data, std::size_t start, const std::string& pattern,
                         std::size_t& matchEnd, std::size_t end, bool pastNul);
