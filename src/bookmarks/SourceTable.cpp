// The rows of every source, in reading order. A browser of a known family is one row here.
#include "bookmarks/SourceTable.h"

#include <algorithm>

#include "bookmarks/ShellFolders.h"

namespace {
using F = TSourceFamily;
using D = TDataRoot;
using S = TSourceSwitch;
using K = TProgressKey;
constexpr TSourcePicture kNetscape{1, 2}, kExplorer{4, 5}, kOpera{4, 6}, kChromium{4, 12}, kFirefox{4, 13};

// A Chromium-family browser with "Local State" and profile folders.
constexpr TSourceRow Chromium(const char* caption, const char* data, const char* exe, bool appPaths,
                              const char* bases, const char* below) {
    return {caption, F::Chromium, false, D::LocalAppData, data, exe, appPaths, bases, below, kChromium, S::Chromium, K::Chromium};
}
// An Opera-style browser: its roaming folder is its one profile.
constexpr TSourceRow OneProfile(const char* caption, const char* data, const char* exe, const char* below) {
    return {caption, F::Chromium, true, D::AppData, data, exe, false, "L", below, kChromium, S::Chromium, K::Chromium};
}
constexpr TSourceRow Firefox(const char* caption, const char* data, const char* exe, const char* bases, const char* below,
                             bool channels = false) {
    return {caption, F::Firefox, false, D::AppData, data, exe, true, bases, below, kFirefox, S::Firefox, K::Firefox, channels};
}

// App Paths are trusted only for a file name that no other browser registers: every channel of
// Chrome registers "chrome.exe", and the last one installed wins.
constexpr TSourceRow kRows[] = {
    {"MS IE Favorites", F::Favorites, false, D::Registry, "", "", false, "", "", kExplorer, S::None, K::Explorer},
    {"Navigator Bookmarks", F::NetscapeFile, false, D::Registry, "", "", false, "", "", kNetscape, S::None, K::Navigator},
    {"Communicator Users Bookmarks", F::CommunicatorProfiles, false, D::Registry, "", "", false, "", "", kNetscape, S::None,
     K::Communicator},
    {"Opera HotList", F::OperaHotlist, false, D::WindowsFolder, "", "", false, "", "", kOpera, S::None, K::Opera},

    Chromium("Google Chrome", "Google|Chrome|User Data", "chrome.exe", true, "LPX", "Google|Chrome|Application"),
    Chromium("Microsoft Edge", "Microsoft|Edge|User Data", "msedge.exe", true, "XP", "Microsoft|Edge|Application"),
    Chromium("Brave", "BraveSoftware|Brave-Browser|User Data", "brave.exe", true, "LP", "BraveSoftware|Brave-Browser|Application"),
    Chromium("Vivaldi", "Vivaldi|User Data", "vivaldi.exe", true, "LP", "Vivaldi|Application"),
    Chromium("Chromium", "Chromium|User Data", "chrome.exe", false, "L", "Chromium|Application"),
    OneProfile("Opera", "Opera Software|Opera Stable", "launcher.exe", "Programs|Opera"),
    Chromium("Google Chrome Beta", "Google|Chrome Beta|User Data", "chrome.exe", false, "LPX", "Google|Chrome Beta|Application"),
    Chromium("Google Chrome Dev", "Google|Chrome Dev|User Data", "chrome.exe", false, "LPX", "Google|Chrome Dev|Application"),
    Chromium("Google Chrome Canary", "Google|Chrome SxS|User Data", "chrome.exe", false, "L", "Google|Chrome SxS|Application"),
    Chromium("Microsoft Edge Beta", "Microsoft|Edge Beta|User Data", "msedge.exe", false, "XP", "Microsoft|Edge Beta|Application"),
    Chromium("Microsoft Edge Dev", "Microsoft|Edge Dev|User Data", "msedge.exe", false, "XP", "Microsoft|Edge Dev|Application"),
    Chromium("Microsoft Edge Canary", "Microsoft|Edge SxS|User Data", "msedge.exe", false, "L", "Microsoft|Edge SxS|Application"),
    Chromium("Brave Beta", "BraveSoftware|Brave-Browser-Beta|User Data", "brave.exe", false, "LP",
             "BraveSoftware|Brave-Browser-Beta|Application"),
    Chromium("Brave Nightly", "BraveSoftware|Brave-Browser-Nightly|User Data", "brave.exe", false, "LP",
             "BraveSoftware|Brave-Browser-Nightly|Application"),
    OneProfile("Opera GX", "Opera Software|Opera GX Stable", "opera.exe", "Programs|Opera GX"),
    OneProfile("Opera Beta", "Opera Software|Opera Next;Opera Software|Opera Beta", "opera.exe", "Programs|Opera beta"),
    OneProfile("Opera Developer", "Opera Software|Opera Developer", "opera.exe", "Programs|Opera developer"),
    // "browser.exe" is too plain a name to trust its App Paths entry.
    Chromium("Yandex Browser", "Yandex|YandexBrowser|User Data", "browser.exe", false, "L", "Yandex|YandexBrowser|Application"),
    Chromium("Thorium", "Thorium|User Data", "thorium.exe", true, "L", "Thorium|Application"),
    Chromium("Cent Browser", "CentBrowser|User Data", "chrome.exe", false, "L", "CentBrowser|Application"),
    Chromium("Iridium", "Iridium|User Data", "iridium.exe", true, "P", "Iridium"),
    Chromium("Comodo Dragon", "Comodo|Dragon|User Data", "dragon.exe", true, "P", "Comodo|Dragon"),
    Chromium("Epic Privacy Browser", "Epic Privacy Browser|User Data", "epic.exe", true, "L", "Epic Privacy Browser|Application"),
    Chromium("Naver Whale", "Naver|Naver Whale|User Data", "whale.exe", true, "P", "Naver|Naver Whale|Application"),
    Chromium("Comet", "Perplexity|Comet|User Data", "comet.exe", true, "L", "Perplexity|Comet|Application"),
    Chromium("Helium", "imput|Helium|User Data", "chrome.exe", false, "L", "imput|Helium|Application"),
    Chromium("Wavebox", "WaveboxApp|User Data", "wavebox.exe", true, "L", "WaveboxApp|Application"),
    // Its executable's name and install folder are inferred; only its data folder is on record.
    Chromium("Sidekick", "Sidekick|User Data", "sidekick.exe", true, "L", "Sidekick|Application"),

    Firefox("Mozilla Firefox", "Mozilla|Firefox", "firefox.exe", "PX", "Mozilla Firefox", true),
    Firefox("LibreWolf", "librewolf", "librewolf.exe", "P", "LibreWolf"),
    Firefox("Waterfox", "Waterfox", "waterfox.exe", "P", "Waterfox"),
    Firefox("Floorp", "Floorp", "floorp.exe", "P", "Ablaze Floorp"),
    Firefox("Zen Browser", "zen", "zen.exe", "P", "Zen Browser"),
    Firefox("Pale Moon", "Moonchild Productions|Pale Moon", "palemoon.exe", "P", "Pale Moon"),
    Firefox("SeaMonkey", "Mozilla|SeaMonkey", "seamonkey.exe", "P", "SeaMonkey"),
    // Unpacked wherever the user chose: only its App Paths entry, if any, finds it.
    Firefox("Mullvad Browser", "Mullvad|MullvadBrowser", "mullvadbrowser.exe", "", ""),
};
}  // namespace

std::span<const TSourceRow> SourceRows() { return kRows; }

const TSourceRow* FindSourceRow(std::string_view caption) {
    for (const TSourceRow& row : kRows)
        if (caption == row.Caption) return &row;
    return nullptr;
}

const char* SettingsKeyOf(TSourceSwitch value) {
    switch (value) {
    case TSourceSwitch::Chromium: return "Chromium";
    case TSourceSwitch::Firefox: return "Firefox";
    case TSourceSwitch::None: break;
    }
    return "";
}

const char* DataRootName(TDataRoot root) {
    if (root == TDataRoot::LocalAppData) return "Local AppData";
    if (root == TDataRoot::AppData) return "AppData";
    return "";
}

std::vector<std::string> DataFolderPaths(const TSourceRow& row, const std::string& base) {
    std::vector<std::string> paths;
    if (row.Root == TDataRoot::Given) return {row.DataFolders};
    if (base.empty() || !*row.DataFolders) return paths;
    std::string_view rest = row.DataFolders;
    while (!rest.empty()) {
        const size_t cut = std::min(rest.find(';'), rest.size());
        paths.push_back(JoinPath(base, rest.substr(0, cut)));
        rest.remove_prefix(std::min(cut + 1, rest.size()));
    }
    return paths;
}
