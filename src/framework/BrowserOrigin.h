// Where a bookmark was read: the browser and the profile whose store held it, so that the link
// can open there. One record per profile read, shared by all its links.
#pragma once
#include <string>
#include <string_view>

enum class TBrowserKind { Chrome, Edge, Brave, Vivaldi, Chromium, Opera, Firefox };

// Firefox's channels share one profiles.ini; each must open its profiles in its own executable
// (another channel's would take the profile over, and may upgrade it). Unknown: the profile's
// names point to more than one channel, so no executable is right for it.
enum class TFirefoxChannel { Release, DeveloperEdition, Nightly, Unknown };

struct TBrowserOrigin {
    TBrowserKind Browser;
    // Chromium family: the profile's folder name ("Profile 1"); Opera: empty (one profile);
    // Firefox: the profile's Name in "profiles.ini", or its folder (below). Text from outside
    // files, not yet checked.
    std::string Profile;
    // Firefox family: Profile is the profile's full folder path (a profile of a profile group,
    // which has no Name for -P), opened with --profile.
    bool ProfileIsFolder = false;
    // Firefox: the channel whose executable opens the profile.
    TFirefoxChannel Channel = TFirefoxChannel::Release;
    bool operator==(const TBrowserOrigin&) const = default;
};

// Whether a profile as a browser's files name it may be read and named to the browser. A
// Chromium-family folder name must stay one folder below the user-data folder: not empty, no
// "..", no path separator, no drive or stream colon, no control character. A Firefox profile
// name must not begin with "-", which the browser would take for an option. Opera's one
// profile is its folder: no name of it is ever used.
inline bool ProfileIsUsable(TBrowserKind browser, std::string_view profile) {
    switch (browser) {
    case TBrowserKind::Opera:
        return true;
    case TBrowserKind::Firefox:
        return profile.empty() || profile.front() != '-';
    default:
        // "." is the user-data folder itself.
        if (profile.empty() || profile == "." || profile.find("..") != std::string_view::npos) return false;
        for (char c : profile)
            if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
        return true;
    }
}
