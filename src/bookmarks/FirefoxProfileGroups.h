// Firefox's profile groups: a profiles.ini profile with a StoreID heads a group whose profiles
// are listed in a database of their own.
#pragma once
#include "bookmarks/ReadInputs.h"
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/FirefoxReader.h"

namespace firefox {

// Whether a StoreID may name a file: letters, digits, '-' and '_' only, and not a name Windows
// keeps for a device ("CON", "NUL", "COM1"...). The ID is outside input: a separator, "..", a
// ':' or a device would make the group's file another one.
bool StoreIdIsUsable(std::string_view storeId);

// "<iniFolder>\Profile Groups\<storeId>.sqlite"; "" when StoreIdIsUsable refuses the ID.
std::string GroupDatabasePath(const std::string& iniFolder, std::string_view storeId);

// The full folder of a group's profile from its stored path: relative to the profiles.ini
// folder, or a full path (a drive's, or a network share's); "" when it would leave the folder
// (PathIsUsable) or is rooted without a drive.
std::string GroupProfileFolder(std::string_view path, const std::string& iniFolder);

// The profiles of the group database at 'database' (table "Profiles", columns id, name, path),
// in id order, each folder once; read from a private copy through TSqliteDatabase. Empty when
// the file is missing, not a database, lacks the table or columns, holds them in any but plain
// form, when any statement fails, or once *stop is true. storeId is empty in each.
std::vector<Profile> ReadProfileGroup(const std::string& database, const std::string& iniFolder,
                                      const TReadInputs& inputs,
                                      const std::atomic<bool>* stop = nullptr);

}  // namespace firefox
