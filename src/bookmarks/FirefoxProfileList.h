// The profiles a Firefox profiles.ini leads to, each with how its links open.
#pragma once
#include "bookmarks/ReadInputs.h"
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/FirefoxReader.h"
#include "bookmarks/BrowserOrigin.h"

namespace firefox {

struct ListedProfile {
    Profile profile;
    TBrowserOrigin origin;  // where its links open: by Name (-P) or by folder (--profile)
};

struct ProfileList {
    std::vector<ListedProfile> profiles;
    std::vector<std::string> groupDatabases;  // the group files looked at, read or not: to watch
};

// The profiles of the "profiles.ini" text in 'iniFolder', in file order, each folder once, as
// the row's browser opens them. Each is opened by its Name in the channel that owns it (ChannelOf),
// or by its folder where the row is a store the user named (TDataRoot::Given). A
// profile heading a readable profile group stands for the group: the group's profiles in its
// order, each opened by its folder in the head's channel, the head's own folder as the group
// lists it (first, by its Name, if the group does not list it); a group's profile that the file
// lists too is read where the file lists it. A group that cannot be read leaves its head as
// any profile.
ProfileList ListProfiles(const TSourceRow& row, std::string_view text, const std::string& iniFolder,
                         const std::atomic<bool>* stop = nullptr, const TReadInputs& inputs = SystemInputs());

}  // namespace firefox
