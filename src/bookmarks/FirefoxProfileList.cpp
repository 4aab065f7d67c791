// The profile list of profiles.ini widened by its profile groups, with each profile's channel.
#include "bookmarks/FirefoxProfileList.h"

#include <unordered_map>

#include "bookmarks/FirefoxInstalls.h"
#include "bookmarks/FirefoxProfileGroups.h"
#include "bookmarks/FolderSet.h"

namespace firefox {
namespace {
// A profile group's profiles, read once however many profiles of the file name it.
struct TGroup {
    std::vector<Profile> profiles;
    std::vector<std::string> keys;  // TFolderSet::HashKey of each profile's folder
    std::unordered_map<std::string, size_t> at;  // by key: the profile's place in 'profiles'
    bool taken = false;             // its profiles have been offered once
};
}  // namespace

ProfileList ListProfiles(const TSourceRow& row, std::string_view text, const std::string& iniFolder,
                         const std::atomic<bool>* stop, const TReadInputs& inputs) {
    ProfileList list;
    const std::vector<Install> installs = ParseInstalls(text);
    const std::vector<Profile> listed = ParseProfilesIni(text, iniFolder);
    // The file lists each folder once (ParseProfilesIni).
    std::unordered_map<std::string, const Profile*> listedAt;
    for (const Profile& p : listed) listedAt.emplace(TFolderSet::HashKey(p.folder), &p);
    std::unordered_map<std::string, TGroup> groups;  // by the database's key
    TFolderSet taken;
    for (const Profile& head : listed) {
        const TFirefoxChannel channel = HasFirefoxChannels(row) ? ChannelOf(head, installs, iniFolder)
                                                               : TFirefoxChannel::Release;
        TGroup* group = nullptr;
        const std::string database = GroupDatabasePath(iniFolder, head.storeId);
        if (!database.empty()) {
            const auto [it, added] = groups.try_emplace(TFolderSet::HashKey(database));
            group = &it->second;
            if (added) {
                list.groupDatabases.push_back(database);
                group->profiles = ReadProfileGroup(database, iniFolder, inputs, stop);
                for (size_t i = 0; i < group->profiles.size(); ++i) {
                    group->keys.push_back(TFolderSet::HashKey(group->profiles[i].folder));
                    group->at.emplace(group->keys.back(), i);
                }
            }
        }
        const Profile* own = nullptr;  // the head as its group lists it
        if (group) {
            const auto it = group->at.find(TFolderSet::HashKey(head.folder));
            if (it != group->at.end()) own = &group->profiles[it->second];
        }
        if (!own && taken.Add(head.folder)) {
            // Firefox looks a Name up in its own profiles.ini, which a store the user named is not.
            const bool byFolder = row.Root == TDataRoot::Given;
            list.profiles.push_back({head, {&row, byFolder ? head.folder : head.displayName, {}, byFolder, channel}});
        }
        if (!group) continue;
        auto take = [&](const Profile& p) {
            if (taken.Add(p.folder)) list.profiles.push_back({p, {&row, p.folder, {}, true, channel}});
        };
        // Once offered, a group's profiles are all taken but those the file lists elsewhere,
        // each of which is taken where the file lists it: the head's own alone is left.
        if (group->taken) {
            if (own) take(*own);
            continue;
        }
        group->taken = true;
        for (size_t i = 0; i < group->profiles.size(); ++i) {
            const auto listedHere = listedAt.find(group->keys[i]);
            if (listedHere == listedAt.end() || listedHere->second == &head) take(group->profiles[i]);
        }
    }
    return list;
}

}  // namespace firefox
