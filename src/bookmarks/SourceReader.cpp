// The read of every row in order, and what it keeps for watching.
#include "bookmarks/SourceReader.h"

#include "bookmarks/ChromiumReader.h"
#include "bookmarks/FirefoxReader.h"
#include "bookmarks/StoreEntries.h"

TReadOutcome ReadAll(const TReadOptions& options, const TReadInputs& inputs, TTreeBuilder& builder,
                     TProgressSink& progress) {
    TSourceReader reader(options, inputs, builder, progress);
    if (options.PlacesCache) options.PlacesCache->BeginRead();
    if (options.ChromiumCache) options.ChromiumCache->BeginRead();
    try {
        reader.ReadRows();
    } catch (const EReadStopped&) {
        // The caches keep every profile: those not reached yet are still there.
        reader.Outcome.MarkMissing();
        return std::move(reader.Outcome);
    }
    if (options.PlacesCache) options.PlacesCache->EndRead();
    if (options.ChromiumCache) options.ChromiumCache->EndRead();
    return std::move(reader.Outcome);
}

void TSourceReader::ReadRows() {
    // A reader that swallows errors may swallow the stop too: it is asked again after each.
    TFolderSet seen;
    // The stores the user named follow their family's rows, so that the family's progress is
    // one run.
    const std::span<const TSourceRow> rows = SourceRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        Tree.ThrowIfStopped();
        ReadRow(rows[i], seen);
        if (!Options.StoreRows || (i + 1 < rows.size() && rows[i + 1].Family == rows[i].Family)) continue;
        for (const TSourceRow& row : Options.StoreRows->Rows()) {
            if (row.Family != rows[i].Family) continue;
            Tree.ThrowIfStopped();
            ReadRow(row, seen);
        }
    }
    // The exported files, a family without rows, end the sources.
    if (Options.StoreRows)
        for (const TSourceRow& row : Options.StoreRows->Rows()) {
            if (row.Family != TSourceFamily::ExportedFile) continue;
            Tree.ThrowIfStopped();
            ReadRow(row, seen);
        }
    Tree.ThrowIfStopped();
}

void TSourceReader::ReadRow(const TSourceRow& row, TFolderSet& seen) {
    switch (row.Family) {
    case TSourceFamily::Favorites: return ReadExplorerFavorites();
    case TSourceFamily::NetscapeFile: return ReadNavigatorBookmarks();
    case TSourceFamily::CommunicatorProfiles: return ReadCommunicatorBookmarks();
    case TSourceFamily::OperaHotlist: return ReadOperaHotList();
    case TSourceFamily::Chromium: return ReadChromiumRow(row, seen);
    case TSourceFamily::Firefox: return ReadFirefoxRow(row, seen);
    case TSourceFamily::ExportedFile: return ReadExportedFile(row);
    }
}

const std::string& TSourceReader::DataBase(const TSourceRow& row) {
    auto it = FDataBases.find(row.Root);
    if (it == FDataBases.end()) it = FDataBases.emplace(row.Root, Inputs.ShellFolder(DataRootName(row.Root))).first;
    return it->second;
}

platform::FileStamp TSourceReader::WatchFile(const std::string& path, bool firefox) {
    const platform::FileStamp stamp = Inputs.StampOf(path);
    const size_t cut = path.rfind(platform::kPathDelim);
    if (cut != std::string::npos) Outcome.Spots.push_back({path.substr(0, cut), false, path, firefox, stamp});
    return stamp;
}

void TSourceReader::WatchTree(const std::string& folder, const platform::FileStamp& stamp) {
    Outcome.Spots.push_back({folder, true, {}, false, stamp});
}
