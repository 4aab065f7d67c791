// The "Stores" section of the settings file: stores the user names by hand (a portable
// browser, a profile kept elsewhere), one key per store, its name the menu caption.
#pragma once
#include <deque>
#include <optional>
#include <string>

#include "bookmarks/SourceTable.h"

// Html: a bookmarks file as browsers export it (the Netscape bookmark format).
enum class TStoreKind { Chromium, Firefox, Html };

struct TStoreEntry {
    std::string Caption;
    TStoreKind Kind;
    std::string Path;        // as written: a folder or a file, which the reader tells apart
    std::string Executable;  // where its links open; empty: none named (always for Html)
    bool operator==(const TStoreEntry&) const = default;
};

// A key and its value "kind,path[,executable]": the kind "chromium", "firefox" or "html" in any
// case, blanks around each field dropped, and then the double quotes around a path. An "html"
// store takes no executable: its links open in the default browser. A path may hold commas: the third field begins at the first
// comma that a full path to an ".exe" (a drive's or a share's) follows to the end. Nothing for another kind, an empty caption or
// path.
std::optional<TStoreEntry> ParseStoreEntry(const std::string& key, const std::string& value);

// The stores of the "Stores" section as rows of their family, read after the family's rows; the
// exported files, a family without rows, after every other row and store. A "Bookmarks" file
// stands for its folder, a "profiles.ini" for its folder; whether a folder is a "User Data"
// folder or one profile is told when it is read. The rows keep their place for the
// life of this object: the links' origins point at them.
class TStoreRows {
public:
    void Add(TStoreEntry entry);
    const std::deque<TSourceRow>& Rows() const { return FRows; }

private:
    std::deque<TStoreEntry> FEntries;  // the text the rows point into
    std::deque<TSourceRow> FRows;
};
