// Answers put in place of the system's: registry keys, the Windows directory and the two menu
// metrics. quorvel-dump sets them from its options (and tests use them to fix the metrics);
// the program never does, so without them every backend answers as the system does.
//
// Win32: a layer that the registry, Windows-directory and metric reads consult first. A key
// that is overridden opens even when the real one does not, and a read of it sees only what was
// set here: its string values (any other name reads as missing) and the overridden keys directly
// below it, in the order they were created. Keys that are not overridden read the real registry.
// Portable: the backend has no system behind it, so the setters write into it (its registry,
// SetWindowsDirectory, SetMetrics).
#pragma once
#include <string>

#include "platform/registry.h"

namespace platform::overrides {

// Overrides the key (not its parents) and gives it a string value.
void SetRegistryString(RootKey root, const std::string& key, const std::string& name,
                       const std::string& value);
// Overrides the key (not its parents) without giving it a value.
void CreateRegistryKey(RootKey root, const std::string& key);
void SetWindowsDirectory(const std::string& dir);
void SetMenuRowHeight(int height);
void SetFullScreenClientHeight(int height);

// Drops every override. On the portable backend: empties its registry and restores the Windows
// directory and metrics it had before the first override.
void Clear();

}  // namespace platform::overrides
