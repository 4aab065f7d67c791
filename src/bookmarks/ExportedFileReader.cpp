// The exported bookmark files that the "Stores" section names, each read by the Netscape
// reader's rules under a top item of its own.
#include "bookmarks/SourceReader.h"

void TSourceReader::ReadExportedFile(const TSourceRow& row) {
    const std::string path = row.DataFolders;
    if (!Inputs.FileExists(path)) return;
    Progress.SourceBegins(row.Progress, "Exported Bookmarks:");
    TBookmarkNode* top = Tree.MakeItem(row.Caption, 3);
    Tree.Root->Add(top);
    WatchFile(path);
    try {
        BookmarkFile.Open(path, Inputs, TLineEnd::AnyBreak);
        ParseNetscapeLevel(top, TNetscapeFile::Exported);
    } catch (const EReadStopped&) {
        BookmarkFile.Close();
        throw;
    } catch (...) {
        // Unreadable (locked, gone part-way, too large for the memory): nothing of it shows,
        // and a live reload keeps the tree that holds it whole.
        Tree.Root->Remove(top);
        Outcome.MarkMissing(path);
    }
    BookmarkFile.Close();
}
