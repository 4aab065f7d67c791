// Registry keys under which the browsers say where their bookmarks are: read by the readers,
// written by whatever stands in for an installed browser (quorvel-dump's options, benchmarks).
#pragma once

namespace sourcekeys {
// HKCU, value "Favorites": the Favorites folder.
inline constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// HKCU, value "File Location": Navigator's bookmark file.
inline constexpr char kNavigatorKey[] = "Software\\Netscape\\Netscape Navigator\\Bookmark List";
// HKLM, one subkey per Communicator user, value "DirRoot".
inline constexpr char kUsersKey[] = "Software\\Netscape\\Netscape Navigator\\Users";
}  // namespace sourcekeys
