// The program's own files kept between runs: a folder made for them, a file replaced whole,
// renamed or removed (the picks, the Startup shortcut).
#pragma once
#include <string>

namespace platform {

// Makes the folder 'path' when it is not there (its parent must be). True when it is there after.
bool MakeFolder(const std::string& path);
// Puts 'data' in place of the file 'path' whole: written and flushed to "<path>.<process id>.new"
// first, which then replaces 'path' in one step, so that a reader (or a crash) finds the old file
// or the new one, never part of either, and two copies of the program writing at once each write
// a file of their own. False when that fails; the written file is gone then.
bool ReplaceWholeFile(const std::string& path, const std::string& data);
// Renames the file 'from' to 'to', in place of a file 'to' that is there. False when it cannot.
bool RenameOver(const std::string& from, const std::string& to);
// Deletes the file 'path'. True when it is gone, also when it was never there.
bool RemoveFile(const std::string& path);

}  // namespace platform
