// What the settings file says about the sources: the "Sources" family switches, the stores of
// the "Stores" section, and whether the browsers' history is searched ("Options", "History").
// The program and quorvel-dump read them through this one road.
#pragma once
#include <memory>

#include "bookmarks/StoreEntries.h"
#include "framework/IniFile.h"

class TBookmarks;

inline constexpr const char* kSectionSources = "Sources";
inline constexpr const char* kSectionStores = "Stores";
inline constexpr const char* kSectionOptions = "Options";

// Sets the family switches and the history switch of 'bookmarks' (a missing key: on) and gives
// it the stores that the "Stores" section names, in the file's order; a line of another kind, or
// without a path, is left out as a missing store is. 'bookmarks' points at the returned rows: keep them while it
// reads. A missing file gives every family on and no store.
std::unique_ptr<TStoreRows> UseSourceSettings(const TIniFile& settings, TBookmarks& bookmarks);
