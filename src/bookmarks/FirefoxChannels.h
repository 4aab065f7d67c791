// Where each of Firefox's channels keeps its executable.
#pragma once
#include <string>
#include <vector>

#include "bookmarks/BrowserOrigin.h"

// The places an executable of Firefox is looked for, as the system names them.
struct TProgramPlaces {
    std::vector<std::string> appPaths;  // the "App Paths" values of firefox.exe, in search order
    std::string programs;               // the 64-bit program folder where the system has one
    std::string programs86;             // the x86 program folder
};

// The files that may be 'channel''s firefox.exe, in the order to try them: the App Paths values
// that may be its, then its install folder in each program folder ("Mozilla Firefox",
// "Firefox Developer Edition", "Firefox Nightly"). Every channel registers the same App Paths
// name, the last installer winning, so a value is only a hint: a prerelease channel takes it
// only in a folder of its own folder's name, the release channel only outside the prerelease
// channels' folders. Never another channel's file; nothing for Unknown.
std::vector<std::string> FirefoxExecutableCandidates(TFirefoxChannel channel, const TProgramPlaces& places);
