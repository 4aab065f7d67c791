// The sources as the load progress counts them: each has its key in the settings file's
// "Bookmarks" section, which keeps the number of entries its last load read.
#pragma once

// Exported: the exported bookmark files that the "Stores" section names.
enum class TProgressKey { Navigator, Communicator, Explorer, Opera, Chromium, Firefox, Exported };

inline constexpr TProgressKey kProgressKeys[] = {TProgressKey::Navigator, TProgressKey::Communicator,
                                                 TProgressKey::Explorer,  TProgressKey::Opera,
                                                 TProgressKey::Chromium,  TProgressKey::Firefox,
                                                 TProgressKey::Exported};

// The key's name in the "Bookmarks" section.
constexpr const char* SettingsKeyOf(TProgressKey key) {
    switch (key) {
    case TProgressKey::Navigator: return "Navigator";
    case TProgressKey::Communicator: return "Communicator";
    case TProgressKey::Explorer: return "Explorer";
    case TProgressKey::Opera: return "Opera";
    case TProgressKey::Chromium: return "Chromium";
    case TProgressKey::Firefox: return "Firefox";
    case TProgressKey::Exported: return "Exported";
    }
    return "";
}
