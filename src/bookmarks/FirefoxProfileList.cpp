// The profile list of profiles.ini widened by its profile groups, with each profile's channel.
#include "bookmarks/FirefoxProfileList.h"

#include "bookmarks/FirefoxInstalls.h"
#include "bookmarks/FirefoxProfileGroups.h"
#include "bookmarks/FolderSet.h"
#include "platform/system.h"

namespace firefox {
namespace {
bool SameFolder(const std::string& a, const std::string& b) {
    return platform::CompareTextLocale(TFolderSet::Key(a), TFolderSet::Key(b)) == 0;
}
}  // namespace

ProfileList ListProfiles(const TSourceRow& row, std::string_view text, const std::string& iniFolder,
                         const std::atomic<bool>* stop, const TReadInputs& inputs) {
    ProfileList list;
    const std::vector<Install> installs = ParseInstalls(text);
    const std::vector<Profile> listed = ParseProfilesIni(text, iniFolder);
    auto listedElsewhere = [&](const Profile& head, const std::string& folder) {
        for (const Profile& p : listed)
            if (&p != &head && SameFolder(p.folder, folder)) return true;
        return false;
    };
    TFolderSet taken;
    for (const Profile& head : listed) {
        const TFirefoxChannel channel = HasFirefoxChannels(row) ? ChannelOf(head, installs, iniFolder)
                                                               : TFirefoxChannel::Release;
        const TBrowserOrigin byName{&row, head.displayName, {}, false, channel};
        std::vector<Profile> group;
        const std::string database = GroupDatabasePath(iniFolder, head.storeId);
        if (!database.empty()) {
            list.groupDatabases.push_back(database);
            group = ReadProfileGroup(database, iniFolder, inputs, stop);
        }
        bool listsHead = false;
        for (const Profile& p : group) listsHead = listsHead || SameFolder(p.folder, head.folder);
        if (!listsHead && taken.Add(head.folder)) list.profiles.push_back({head, byName});
        for (Profile& p : group) {
            if (listedElsewhere(head, p.folder) || !taken.Add(p.folder)) continue;
            const TBrowserOrigin byFolder{&row, p.folder, {}, true, channel};
            list.profiles.push_back({std::move(p), byFolder});
        }
    }
    return list;
}

}  // namespace firefox
