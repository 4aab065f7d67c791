// Executable search and command lines of the browsers whose stores the bookmarks come from.
#include "controls/OwnBrowser.h"

#include <utility>

#include "controls/FirefoxChannels.h"
#include "framework/Registry.h"
#include "framework/ShellFolders.h"
#include "platform/browser_command.h"
#include "platform/platform.h"

namespace {
struct Install {
    const char* file;
    bool appPaths;        // false where the App Paths entry of the name is another browser's
    const char* folders;  // L: Local AppData, P: Program Files, X: Program Files (x86), in order
    const char* below;    // path elements separated by '|'
};
// Indexed by TBrowserKind.
constexpr Install kInstalls[] = {
    {"chrome.exe", true, "LPX", "Google|Chrome|Application"},
    {"msedge.exe", true, "XP", "Microsoft|Edge|Application"},
    {"brave.exe", true, "LP", "BraveSoftware|Brave-Browser|Application"},
    {"vivaldi.exe", true, "LP", "Vivaldi|Application"},
    {"chrome.exe", false, "L", "Chromium|Application"},
    {"launcher.exe", false, "L", "Programs|Opera"},
    {"firefox.exe", true, "PX", "Mozilla Firefox"},  // searched by its channel (FirefoxChannels.h)
};
constexpr char kCurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";

std::string AppPath(platform::RootKey root, platform::RegistryView view, const std::string& file) {
    std::string path = ReadRegistryString(root, std::string(kCurrentVersion) + "\\App Paths\\" + file, "", view);
    // Some installers store the path in quotes.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
}

std::string BaseFolder(char code) {
    if (code == 'L') return ShellFolder("Local AppData");
    const auto machine = [](const char* name) {
        return ReadRegistryString(platform::RootKey::LocalMachine, kCurrentVersion, name);
    };
    if (code == 'X') return machine("ProgramFilesDir (x86)");
    // A 32-bit program's ProgramFilesDir is the x86 folder; the 64-bit one has its own name.
    // A 32-bit system has only ProgramFilesDir.
    const std::string programs64 = machine("ProgramW6432Dir");
    return programs64.empty() ? machine("ProgramFilesDir") : programs64;
}

bool FitsInQuotes(const std::string& text) {
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '"' || b < 0x20 || b == 0x7F) return false;
    }
    // A backslash before the closing quote would escape it.
    return text.empty() || text.back() != '\\';
}
}  // namespace

std::string FindBrowserExecutable(const TBrowserOrigin& origin) {
    if (origin.Browser != TBrowserKind::Firefox) return FindBrowserExecutable(origin.Browser);
    using platform::RegistryView;
    using platform::RootKey;
    const TProgramPlaces places{{AppPath(RootKey::CurrentUser, RegistryView::Default, "firefox.exe"),
                                 AppPath(RootKey::LocalMachine, RegistryView::Bits64, "firefox.exe"),
                                 AppPath(RootKey::LocalMachine, RegistryView::Default, "firefox.exe")},
                                BaseFolder('P'), BaseFolder('X')};
    for (const std::string& path : FirefoxExecutableCandidates(origin.Channel, places))
        if (platform::FileExists(path)) return path;
    return std::string();
}

std::string FindBrowserExecutable(TBrowserKind browser) {
    if (browser == TBrowserKind::Firefox) return FindBrowserExecutable(TBrowserOrigin{browser, {}});
    const Install& install = kInstalls[static_cast<int>(browser)];
    if (install.appPaths) {
        // A 64-bit browser registers in the machine's 64-bit view only. The user's App Paths are
        // one key in both views.
        using platform::RegistryView;
        using platform::RootKey;
        const std::pair<RootKey, RegistryView> places[] = {{RootKey::CurrentUser, RegistryView::Default},
                                                           {RootKey::LocalMachine, RegistryView::Bits64},
                                                           {RootKey::LocalMachine, RegistryView::Default}};
        for (const auto& [root, view] : places) {
            const std::string path = AppPath(root, view, install.file);
            if (!path.empty() && platform::FileExists(path)) return path;
        }
    }
    for (const char* code = install.folders; *code; ++code) {
        const std::string base = BaseFolder(*code);
        if (base.empty()) continue;
        const std::string path = JoinPath(JoinPath(base, install.below), install.file);
        if (platform::FileExists(path)) return path;
    }
    return std::string();
}

std::string OwnBrowserCommandLine(const TBrowserOrigin& origin, const std::string& exe,
                                  const std::string& address) {
    if (exe.empty() || !FitsInQuotes(exe) || !FitsInQuotes(origin.Profile) ||
        !ProfileIsUsable(origin.Browser, origin.Profile))
        return std::string();
    const std::string program = "\"" + exe + "\"";
    switch (origin.Browser) {
    case TBrowserKind::Opera:
        return program + " -- " + platform::QuoteArgument(address);
    case TBrowserKind::Firefox:
        if (origin.Profile.empty()) return std::string();
        return program + (origin.ProfileIsFolder ? " --profile \"" : " -P \"") + origin.Profile + "\" -new-tab " +
               platform::QuoteArgument(address);
    default:
        // The browser takes everything after the first --single-argument as the one address:
        // a profile holding the mark would hand it the rest of the line instead. (An empty
        // profile ProfileIsUsable has refused already.)
        if (origin.Profile.find("--single-argument") != std::string::npos) return std::string();
        return program + " --profile-directory=\"" + origin.Profile + "\" --single-argument " + address;
    }
}
