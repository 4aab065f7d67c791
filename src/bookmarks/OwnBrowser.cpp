// Executable search and command lines of the browsers whose stores the bookmarks come from.
#include "bookmarks/OwnBrowser.h"

#include <utility>

#include "bookmarks/FirefoxChannels.h"
#include "bookmarks/ShellFolders.h"
#include "platform/browser_command.h"
#include "platform/platform.h"

namespace {
constexpr char kCurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";

std::string AppPath(platform::RootKey root, platform::RegistryView view, const std::string& file) {
    std::string path = platform::ReadRegistryString(root, std::string(kCurrentVersion) + "\\App Paths\\" + file, "", view);
    // Some installers store the path in quotes.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
}

std::string BaseFolder(char code) {
    if (code == 'L') return ShellFolder("Local AppData");
    const auto machine = [](const char* name) {
        return platform::ReadRegistryString(platform::RootKey::LocalMachine, kCurrentVersion, name);
    };
    if (code == 'X') return machine("ProgramFilesDir (x86)");
    // A 32-bit program's ProgramFilesDir is the x86 folder; the 64-bit one has its own name.
    // A 32-bit system has only ProgramFilesDir.
    const std::string programs64 = machine("ProgramW6432Dir");
    return programs64.empty() ? machine("ProgramFilesDir") : programs64;
}

// Firefox's channels share its App Paths name: the entry is a hint, taken only where it lies in
// the channel's own folder (FirefoxExecutableCandidates).
std::string FirefoxChannelExecutable(TFirefoxChannel channel) {
    using platform::RegistryView;
    using platform::RootKey;
    const TProgramPlaces places{{AppPath(RootKey::CurrentUser, RegistryView::Default, "firefox.exe"),
                                 AppPath(RootKey::LocalMachine, RegistryView::Bits64, "firefox.exe"),
                                 AppPath(RootKey::LocalMachine, RegistryView::Default, "firefox.exe")},
                                BaseFolder('P'), BaseFolder('X')};
    for (const std::string& path : FirefoxExecutableCandidates(channel, places))
        if (platform::FileExists(path)) return path;
    return std::string();
}

// No quote or control character, and no backslash at the end, which would escape the closing
// quote; but for 'folder', a drive's root ("D:\\"), whose backslash is written doubled.
bool FitsInQuotes(const std::string& text, bool folder = false) {
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '"' || b < 0x20 || b == 0x7F) return false;
    }
    const bool root = folder && text.size() == 3 && text[1] == ':';
    return root || text.empty() || text.back() != '\\';
}
}  // namespace

std::string FindBrowserExecutable(const TSourceRow& row) {
    if (!*row.Executable) return std::string();
    // A store the user named: the executable named with it, or none.
    if (row.Root == TDataRoot::Given) return platform::FileExists(row.Executable) ? row.Executable : std::string();
    if (HasFirefoxChannels(row)) return FirefoxChannelExecutable(TFirefoxChannel::Release);
    if (row.AppPaths) {
        // A 64-bit browser registers in the machine's 64-bit view only. The user's App Paths are
        // one key in both views.
        using platform::RegistryView;
        using platform::RootKey;
        const std::pair<RootKey, RegistryView> places[] = {{RootKey::CurrentUser, RegistryView::Default},
                                                           {RootKey::LocalMachine, RegistryView::Bits64},
                                                           {RootKey::LocalMachine, RegistryView::Default}};
        for (const auto& [root, view] : places) {
            const std::string path = AppPath(root, view, row.Executable);
            if (!path.empty() && platform::FileExists(path)) return path;
        }
    }
    for (const char* code = row.InstallBases; *code; ++code) {
        const std::string base = BaseFolder(*code);
        if (base.empty()) continue;
        const std::string path = JoinPath(JoinPath(base, row.InstallBelow), row.Executable);
        if (platform::FileExists(path)) return path;
    }
    return std::string();
}

std::string FindBrowserExecutable(const TBrowserOrigin& origin) {
    if (!origin.Executable.empty()) return origin.Executable;
    if (HasFirefoxChannels(*origin.Row)) return FirefoxChannelExecutable(origin.Channel);
    return FindBrowserExecutable(*origin.Row);
}

std::string OwnBrowserCommandLine(const TBrowserOrigin& origin, const std::string& exe,
                                  const std::string& address) {
    if (exe.empty() || !FitsInQuotes(exe) || !FitsInQuotes(origin.Profile, origin.ProfileIsFolder) ||
        !OriginProfileIsUsable(origin))
        return std::string();
    const std::string program = "\"" + exe + "\"";
    if (origin.Row->Family == TSourceFamily::Firefox) {
        if (origin.Profile.empty()) return std::string();
        return program + (origin.ProfileIsFolder ? " --profile " : " -P ") + platform::QuoteArgument(origin.Profile) +
               " -new-tab " + platform::QuoteArgument(address);
    }
    if (origin.Row->OneProfileFolder) return program + " -- " + platform::QuoteArgument(address);
    // The browser takes everything after the first --single-argument as the one address: a
    // profile holding the mark would hand it the rest of the line instead. (An empty profile
    // OriginProfileIsUsable has refused already.)
    if (origin.Profile.find("--single-argument") != std::string::npos) return std::string();
    std::string userData;
    if (!origin.UserData.empty()) {
        if (!FitsInQuotes(origin.UserData, true)) return std::string();
        userData = " --user-data-dir=" + platform::QuoteArgument(origin.UserData);
    }
    return program + userData + " --profile-directory=\"" + origin.Profile + "\" --single-argument " + address;
}
