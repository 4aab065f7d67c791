// quorvel-dump: runs the bookmark reload of the program and prints the menu tree it builds.
// Its options and output format are an interface for users and tests: keep them stable.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bookmarks/ReadInputs.h"

class TBookmarkNode;
class TBookmarkSearch;

namespace quorveldump {

struct Options {
    std::optional<std::string> favorites;   // --favorites DIR: the IE "Favorites" value
    std::optional<std::string> navigator;   // --navigator FILE: Navigator's "File Location"
    std::vector<std::pair<std::string, std::string>> users;  // --communicator-user NAME=DIR
    std::optional<std::string> windowsDir;  // --windows-dir DIR: nsreg.dat, opera.ini, quorvel.ini
    std::optional<std::string> localAppData;  // --local-app-data DIR: "Local AppData" (Chromium family)
    std::optional<std::string> appData;     // --app-data DIR: "AppData" (Opera, Firefox's profiles.ini)
    bool noChromium = false;                // --no-chromium: the settings switch Chromium off, whatever the file says
    bool noFirefox = false;                 // --no-firefox: the settings switch Firefox off, whatever the file says
    std::optional<std::string> exclude;     // --exclude FILE; default "exclude.txt"
    std::optional<int> menuRow;             // --menu-row R
    std::optional<int> screenHeight;        // --screen-height H
    bool signals = false;                   // --signals
    std::optional<std::string> find;        // --find QUERY: the Find window's rows instead of the tree
    std::optional<std::int64_t> now;        // --now SECONDS: the time (since 1970) scores and picks are reckoned at
    std::optional<std::string> picks;       // --picks FILE: the picks the search learnt; none when absent
};

// Reads the arguments (without the program name). False for a bad option, with a message.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// The readers' inputs as the options give them: an option given (even empty) is the answer,
// what they leave out is the machine's. Natively the options are all the backend has.
class TOptionInputs : public TReadInputs {
public:
    explicit TOptionInputs(const Options& options) : FOptions(options) {}
    std::string ShellFolder(const std::string& name) const override;
    std::string NavigatorFile() const override;
    bool CommunicatorUsers(std::vector<TUser>& users) const override;
    std::string WindowsDirectory() const override;
    int MenuRowHeight() const override;
    int FullScreenClientHeight() const override;

private:
    const Options& FOptions;
};

// Receives the output piece by piece, in order.
using TWrite = std::function<void(std::string_view piece)>;

// One line per node below root, depth first in menu order: two spaces per depth level (the
// root's children at depth 0), the caption exactly as stored, TAB, the picture index, TAB, the
// address, LF. Written without recursion.
void WriteMenuTree(const TBookmarkNode& root, const TWrite& write);
// One line per row the Find window shows for the query, in its order: the kind ("keyword",
// "bookmark", "history"), TAB, the caption, TAB, the grey second line as the window shows it, TAB, the
// address the row opens, LF.
void WriteFindRows(const TBookmarkSearch& search, const std::string& query, const TWrite& write);
std::string FormatMenuTree(const TBookmarkNode& root);

// Runs the reload as the program's load sequence does (the ten image indexes 1, 2, 4, 5, 4, 6, 4, 12, 4, 13,
// the "Sources" switches and "Stores" of quorvel.ini in the Windows folder, then Enabled) and
// returns the tree; with signals, preceded by one line per progress signal
// ("status<TAB>text" for each Status update, "current<TAB>text" for each real change of
// Current) and a line "--". Errors that the readers let through are raised, before anything
// is written.
void DumpBookmarks(const Options& options, const TWrite& write);
std::string DumpBookmarks(const Options& options);

// The whole tool: 0 with the dump in 'out'; 2 with a message in 'err' for bad options; 1 with
// a message in 'err' when the reload raised an error (then nothing was written).
int Run(const std::vector<std::string>& args, const TWrite& write, std::string& err);
int Run(const std::vector<std::string>& args, std::string& out, std::string& err);

extern const char kUsage[];

}  // namespace quorveldump
