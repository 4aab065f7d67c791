// The program's own files kept between runs: a folder made for them, a file replaced whole or
// removed (the picks, the Startup shortcut).
#pragma once
#include <string>

namespace platform {

// Makes the folder 'path' when it is not there (its parent must be). True when it is there after.
bool MakeFolder(const std::string& path);
// Puts 'data' in place of the file 'path' whole: written and flushed to "<path>.new" first, which
// then replaces 'path' in one step, so that a reader (or a crash) finds the old file or the new
// one, never part of either. False when that fails; "<path>.new" is gone then.
bool ReplaceWholeFile(const std::string& path, const std::string& data);
// Deletes the file 'path'. True when it is gone, also when it was never there.
bool RemoveFile(const std::string& path);

}  // namespace platform
