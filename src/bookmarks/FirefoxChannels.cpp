// The executable candidates of Firefox's release, Developer Edition and Nightly channels.
#include "bookmarks/FirefoxChannels.h"

#include <string_view>

#include "bookmarks/ShellFolders.h"
#include "platform/ascii.h"

namespace {
struct ChannelInstall { TFirefoxChannel channel; const char* folder; };
constexpr ChannelInstall kInstalls[] = {
    {TFirefoxChannel::Release, "Mozilla Firefox"},
    {TFirefoxChannel::DeveloperEdition, "Firefox Developer Edition"},
    {TFirefoxChannel::Nightly, "Firefox Nightly"},
};

// The name of the folder holding 'file'.
std::string_view FolderName(std::string_view file) {
    const size_t cut = file.find_last_of("\\/");
    if (cut == std::string_view::npos) return {};
    file = file.substr(0, cut);
    const size_t start = file.find_last_of("\\/");
    return start == std::string_view::npos ? file : file.substr(start + 1);
}

// The channel whose install folder's name the folder of 'file' has; Release for any other.
TFirefoxChannel ChannelOfFolder(std::string_view file) {
    const std::string_view folder = FolderName(file);
    for (const ChannelInstall& install : kInstalls)
        if (ascii::EqualNoCase(folder, install.folder)) return install.channel;
    return TFirefoxChannel::Release;
}
}  // namespace

std::vector<std::string> FirefoxExecutableCandidates(TFirefoxChannel channel, const TProgramPlaces& places) {
    std::vector<std::string> candidates;
    const ChannelInstall* own = nullptr;
    for (const ChannelInstall& install : kInstalls)
        if (install.channel == channel) own = &install;
    if (!own) return candidates;
    for (const std::string& path : places.appPaths)
        if (!path.empty() && ChannelOfFolder(path) == channel) candidates.push_back(path);
    for (const std::string* base : {&places.programs, &places.programs86})
        if (!base->empty()) candidates.push_back(JoinPath(JoinPath(*base, own->folder), "firefox.exe"));
    return candidates;
}
