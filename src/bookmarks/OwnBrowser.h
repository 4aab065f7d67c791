// A bookmark's own browser: its executable found where installers put it, and the command line
// that opens one address in one of its profiles.
#pragma once
#include <string>

#include "bookmarks/BrowserOrigin.h"

// The row's browser's executable: the default value of its file name's "App Paths" key (current user,
// then machine: its 64-bit view, then its 32-bit one), then its install folders under Local
// AppData and the Program Files folders (the 64-bit one, ProgramW6432Dir, where the system has
// it, else ProgramFilesDir; then ProgramFilesDir (x86)); the first that names an existing file.
// "" when none does, and for a row without an executable. The row's App Paths entry is asked
// only where the row trusts it.
std::string FindBrowserExecutable(const TSourceRow& row);
// The executable that opens origin's links: origin.Executable when it names one; a profile of
// Firefox's own profile list in its channel's own (FirefoxExecutableCandidates), never another
// channel's; else the row's. "" when that one is not found.
std::string FindBrowserExecutable(const TBrowserOrigin& origin);

// The command line that starts 'exe' on 'address' (checked and encoded already) in
// origin.Profile (Firefox family: -P and the Name, or --profile and the folder where
// origin.ProfileIsFolder). "" when the profile or the executable may not go on a command line: a double
// quote or a control character in it, a backslash at its end, an empty profile where one is
// needed, or a profile that OriginProfileIsUsable refuses (a folder name that leaves its folder,
// a Firefox name or folder that would read as an option).
std::string OwnBrowserCommandLine(const TBrowserOrigin& origin, const std::string& exe,
                                  const std::string& address);
