// Where a bookmark was read: the source row and the profile whose store held it, so that the
// link can open there. One record per profile read, shared by all its links.
#pragma once
#include <string>
#include <string_view>

#include "bookmarks/SourceTable.h"
#include "platform/files.h"

// Firefox's channels share one profiles.ini; each must open its profiles in its own executable
// (another channel's would take the profile over, and may upgrade it). Unknown: the profile's
// names point to more than one channel, so no executable is right for it.
enum class TFirefoxChannel { Release, DeveloperEdition, Nightly, Unknown };

// Whether the row's profile list is shared by several channels, each with its own executable.
inline bool HasFirefoxChannels(const TSourceRow& row) { return row.SharedByChannels; }

struct TBrowserOrigin {
    const TSourceRow* Row = nullptr;  // a row of SourceRows() of a browser family; never nullptr
    // Chromium family: the profile's folder name ("Profile 1"); a one-profile folder: empty;
    // Firefox family: the profile's Name in "profiles.ini", or its folder (below). Text from outside files, not yet checked.
    std::string Profile = {};
    // The executable that must open this profile when it is not the row's own (a channel that
    // shares its parent's profile list names its own); empty: the row's executable search.
    std::string Executable = {};
    // Firefox family: Profile is the profile's full folder path (a profile of a profile group,
    // which has no Name for -P), opened with --profile.
    bool ProfileIsFolder = false;
    // Firefox: the channel whose executable opens the profile.
    TFirefoxChannel Channel = TFirefoxChannel::Release;
    // Chromium family: the user-data folder the browser is told to use (a store the user named
    // in the "Stores" section, which the browser would not find by itself); empty: its own.
    std::string UserData = {};
    // The profile's name as the menu shows it, where the browser's entry holds several; empty
    // where it holds one.
    std::string ProfileName = {};
    // The profile's folder, where its stores lie; empty where none was read.
    std::string Folder = {};
    bool operator==(const TBrowserOrigin&) const = default;
};

// A Chromium-family profile folder name must stay one folder below the user-data folder: not
// empty, no "..", no path separator, no drive or stream colon, no control character.
inline bool ProfileFolderIsUsable(std::string_view folder) {
    // "." is the user-data folder itself.
    if (folder.empty() || folder == "." || folder.find("..") != std::string_view::npos) return false;
    for (char c : folder)
        if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}
// A Firefox-family profile name must not begin with "-", which the browser would take for an
// option, nor with "/", which it takes for one on Windows.
inline bool ProfileNameIsUsable(std::string_view name) { return name.empty() || (name.front() != '-' && name.front() != '/'); }

// Whether a profile as a browser's files name it may be read and named to the browser. A
// one-profile folder is its own profile: no name of it is ever used.
inline bool ProfileIsUsable(const TSourceRow& row, std::string_view profile) {
    if (row.Family == TSourceFamily::Firefox) return ProfileNameIsUsable(profile);
    return row.OneProfileFolder || ProfileFolderIsUsable(profile);
}
// Whether origin's profile may be named to its browser: as ProfileIsUsable, but for a Firefox
// folder where "/" begins a full path.
inline bool OriginProfileIsUsable(const TBrowserOrigin& origin) {
    const bool rooted = origin.ProfileIsFolder && platform::kPathDelim == '/' && origin.Profile.starts_with('/');
    return rooted || ProfileIsUsable(*origin.Row, origin.Profile);
}
