// Every source of bookmarks as one row: where its data lives, how it is read, where its browser
// is installed, its pictures, its settings switch and its progress key.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/ProgressKey.h"

// How a source's data is read. A family's rows differ only in their facts, never in their code.
// ExportedFile: a bookmarks HTML file as browsers export it, named in the "Stores" section; no
// row of the table is of this family.
enum class TSourceFamily { Favorites, NetscapeFile, CommunicatorProfiles, OperaHotlist, Chromium, Firefox, ExportedFile };

// The folder a row's data folder is below, or what else tells where its data is.
enum class TDataRoot {
    LocalAppData,  // the shell folder "Local AppData"
    AppData,       // the shell folder "AppData"
    Registry,      // a registry value names the file or folder
    WindowsFolder, // a settings file in the Windows directory names it
    Given,         // DataFolders is the one full path of a store the user named
};

// The key in the settings file's "Sources" section that turns a row off; a whole family shares it.
enum class TSourceSwitch { None, Chromium, Firefox };

struct TSourcePicture {
    int Folder;  // index in the bookmark strip of the row's folder items
    int Link;    // and of its link items
};

struct TSourceRow {
    const char* Caption;  // the top item's caption
    TSourceFamily Family;
    // Chromium family: the data folder is itself the one profile (its "Bookmarks" directly in
    // it, no "Local State"), as Opera keeps it.
    bool OneProfileFolder;
    TDataRoot Root;
    // Below Root: path elements separated by '|'; several folders (each read) separated by ';'.
    // Empty for the registry and Windows-folder rows.
    const char* DataFolders;
    // The browser that opens the row's links: its file name, whether that name's "App Paths"
    // entry is this browser's own (false where other browsers register the same name), and its
    // install folders: the bases, in the order tried ('L' Local AppData, 'P' the 64-bit program
    // folder, 'X' the x86 one), each with InstallBelow (elements separated by '|') below it.
    // Empty Executable: the row's links open in the registered web browser.
    const char* Executable;
    bool AppPaths;
    const char* InstallBases;
    const char* InstallBelow;
    TSourcePicture Picture;
    TSourceSwitch Switch;
    TProgressKey Progress;
    // Firefox family: the profile list is shared by the browser's channels, each of which opens
    // its own profiles in its own executable.
    bool SharedByChannels = false;
};

// The rows in reading order: the top items stand in the menu in this order.
std::span<const TSourceRow> SourceRows();
// The row with 'caption'; nullptr when none has it.
const TSourceRow* FindSourceRow(std::string_view caption);
// The switch's key in the "Sources" section; "" for None.
const char* SettingsKeyOf(TSourceSwitch value);
// Whether the row is one of the browser families, whose links open in their own browser.
inline bool IsBrowserFamily(TSourceFamily family) {
    return family == TSourceFamily::Chromium || family == TSourceFamily::Firefox;
}
// The shell folder's name of a data root ("Local AppData", "AppData"); "" for the others.
const char* DataRootName(TDataRoot root);
// The row's data folders below 'base' (the folder its Root names), in the row's order; none when
// 'base' is empty or the row keeps its data elsewhere. A Given row's one folder, whatever 'base'.
std::vector<std::string> DataFolderPaths(const TSourceRow& row, const std::string& base);
