// The settings file's "Sources" and "Stores" sections.
#include "controls/SourceSettings.h"

#include "controls/Bookmarks.h"

std::unique_ptr<TStoreRows> UseSourceSettings(const TIniFile& settings, TBookmarks& bookmarks) {
    bookmarks.ReadChromium = settings.ReadBool(kSectionSources, SettingsKeyOf(TSourceSwitch::Chromium), true);
    bookmarks.ReadFirefox = settings.ReadBool(kSectionSources, SettingsKeyOf(TSourceSwitch::Firefox), true);
    bookmarks.ReadHistory = settings.ReadBool(kSectionOptions, "History", true);
    auto stores = std::make_unique<TStoreRows>();
    for (const std::string& key : settings.ReadSection(kSectionStores))
        if (auto entry = ParseStoreEntry(key, settings.ReadString(kSectionStores, key, "")))
            stores->Add(std::move(*entry));
    bookmarks.StoreRows = stores.get();
    return stores;
}
