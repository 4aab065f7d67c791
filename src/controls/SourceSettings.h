// What the settings file says about the sources: the "Sources" family switches and the stores of
// the "Stores" section. The program and quorvel-dump read them through this one road.
#pragma once
#include <memory>

#include "bookmarks/StoreEntries.h"
#include "framework/IniFile.h"

class TBookmarks;

inline constexpr const char* kSectionSources = "Sources";
inline constexpr const char* kSectionStores = "Stores";

// Sets the family switches of 'bookmarks' (a missing key: on) and gives it the stores that the
// "Stores" section names, in the file's order; a line of another kind, or without a path, is
// left out as a missing store is. 'bookmarks' points at the returned rows: keep them while it
// reads. A missing file gives every family on and no store.
std::unique_ptr<TStoreRows> UseSourceSettings(const TIniFile& settings, TBookmarks& bookmarks);
