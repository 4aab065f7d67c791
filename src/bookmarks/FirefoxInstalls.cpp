// Firefox's channels told apart by the names they give their profiles and by the installs'
// default profiles in profiles.ini.
#include "bookmarks/FirefoxInstalls.h"

#include "bookmarks/FolderSet.h"
#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/system.h"

namespace firefox {
namespace {
// The last element of a path written with either separator.
std::string_view Leaf(std::string_view path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool SameFolder(const std::string& a, const std::string& b) {
    return platform::CompareTextLocale(TFolderSet::Key(a), TFolderSet::Key(b)) == 0;
}

// The profile folder an install's Default names: relative to the profiles.ini folder unless it
// is a full path, as the profile's own Path is.
bool DefaultNames(const Install& install, const Profile& profile, const std::string& iniFolder) {
    const std::string& path = install.defaultPath;
    if (path.empty()) return false;
    return SameFolder(path, profile.folder) || SameFolder(iniFolder + platform::kPathDelim + path, profile.folder);
}
}  // namespace

std::vector<Install> ParseInstalls(std::string_view utf8) {
    std::vector<Install> installs;
    bool inInstall = false;
    ForEachIniValue(
        utf8,
        [&](std::string_view name) {
            inInstall = name.substr(0, 7) == "Install";
            if (inInstall) installs.push_back({std::string(name.substr(7)), {}});
        },
        [&](std::string_view key, std::string_view value) {
            if (inInstall && ascii::EqualNoCase(key, "Default")) installs.back().defaultPath = value;
        });
    return installs;
}

TFirefoxChannel ChannelOfName(std::string_view name) {
    struct Rule { const char* name; TFirefoxChannel channel; };
    constexpr Rule kRules[] = {{"dev-edition-default", TFirefoxChannel::DeveloperEdition},
                               {"default-nightly", TFirefoxChannel::Nightly}};
    auto marks = [](std::string_view text, std::string_view rule) {
        if (text.size() < rule.size() || !ascii::EqualNoCase(text.substr(0, rule.size()), rule)) return false;
        const std::string_view rest = text.substr(rule.size());
        if (rest.empty()) return true;
        if (rest.size() < 2 || rest.front() != '-') return false;
        for (char c : rest.substr(1))
            if (c < '0' || c > '9') return false;
        return true;
    };
    const size_t dot = name.find('.');
    for (const Rule& rule : kRules)
        if (marks(name, rule.name) || (dot != std::string_view::npos && marks(name.substr(dot + 1), rule.name)))
            return rule.channel;
    return TFirefoxChannel::Release;
}

TFirefoxChannel ChannelOf(const Profile& profile, const std::vector<Install>& installs, const std::string& iniFolder) {
    std::vector<TFirefoxChannel> marked{ChannelOfName(profile.displayName), ChannelOfName(Leaf(profile.folder))};
    for (const Install& install : installs)
        if (DefaultNames(install, profile, iniFolder)) marked.push_back(ChannelOfName(Leaf(install.defaultPath)));
    TFirefoxChannel channel = TFirefoxChannel::Release;
    for (TFirefoxChannel m : marked) {
        if (m == TFirefoxChannel::Release || m == channel) continue;
        if (channel != TFirefoxChannel::Release) return TFirefoxChannel::Unknown;
        channel = m;
    }
    return channel;
}

}  // namespace firefox
