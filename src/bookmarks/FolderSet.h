// The profile folders a read has taken already, so that a folder listed twice is read once.
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/system.h"

// Compared as Windows compares folder names: each spelling of one folder counts once.
class TFolderSet {
public:
    // True when 'path' names a folder not added before; it is added then.
    bool Add(std::string_view path) { return FKeys.insert(HashKey(path)).second; }

    // The form in which two spellings of one folder are the same text, but for letter case:
    // elements split at either separator, empty and "." elements dropped, ".." taking the
    // element before it away, and the dots and blanks that end an element dropped (Windows
    // ignores them).
    static std::string Key(std::string_view path);
    // Key in the locale's sort-key form: the same text for every spelling of one folder, letter
    // case too, so that folders may be matched by hashing.
    static std::string HashKey(std::string_view path) { return platform::SortKeyLocale(Key(path)); }

private:
    std::unordered_set<std::string> FKeys;
};
