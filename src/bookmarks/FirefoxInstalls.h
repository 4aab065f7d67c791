// Which of Firefox's channels owns each profile of the profiles.ini they share.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/FirefoxReader.h"
#include "bookmarks/BrowserOrigin.h"

namespace firefox {

// One [Install<hash>] section: an installed Firefox and its default profile. The hash is made
// from the install's folder and cannot be turned back into it.
struct Install {
    std::string hash;
    std::string defaultPath;  // Default=: a profile's Path as its section writes it
};

// The [Install...] sections of a "profiles.ini" text, in file order.
std::vector<Install> ParseInstalls(std::string_view text);

// The channel that a profile's Name or folder name marks by the name each channel gives its
// own default profile: "dev-edition-default" (Developer Edition), "default-nightly" (Nightly),
// either followed by "-<number>" when the name was taken; a folder name is read after its
// random prefix ("x1y2z3w4.default-nightly"). Release for every other name.
TFirefoxChannel ChannelOfName(std::string_view name);

// The channel that owns 'profile', a profile of the profiles.ini in 'iniFolder' listing
// 'installs': the one its Name, its folder's name, or the Default of an install naming its
// folder marks; Unknown when they mark two different prerelease channels (opening it in either
// could take over the other's profile); Release when none is marked.
TFirefoxChannel ChannelOf(const Profile& profile, const std::vector<Install>& installs, const std::string& iniFolder);

}  // namespace firefox
