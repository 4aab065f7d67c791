// quorvel-dump's logic: options, the reload with recorded signals, and the tree printout.
#include "Dump.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "bookmarks/Catalogue.h"
#include "bookmarks/Picks.h"
#include "controls/BookmarkSearch.h"
#include "platform/gui.h"
#include "controls/Bookmarks.h"
#include "controls/SourceSettings.h"
#include "framework/Controls.h"
#include "framework/Menus.h"
#include "bookmarks/ShellFolders.h"
#include "platform/ascii.h"

namespace quorveldump {

const char kUsage[] =
    "usage: quorvel-dump [--favorites DIR] [--navigator FILE] [--communicator-user NAME=DIR]...\n"
    "                    [--windows-dir DIR] [--exclude FILE] [--menu-row R] [--screen-height H]\n"
    "                    [--local-app-data DIR] [--app-data DIR] [--no-chromium] [--no-firefox]\n"
    "                    [--signals] [--find QUERY [--now SECONDS] [--picks FILE]]\n";

namespace {

bool ParseInt64(const std::string& text, std::int64_t& value) {
    if (text.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (first != '-' && first != '+' && (first < '0' || first > '9')) return false;  // no blanks
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    value = v;
    return true;
}

bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    if (first != '-' && first != '+' && (first < '0' || first > '9')) return false;  // no blanks
    value = static_cast<int>(v);
    return true;
}

// Records every Update of the Status label, the moment the component asks it to paint.
class TStatusRecorder : public TControlPeer {
public:
    explicit TStatusRecorder(std::string& log) : FLog(log) {}
    void Changed(TControl&) override {}
    void Update(TControl& control) override { FLog += "status\t" + control.Caption() + "\n"; }

private:
    std::string& FLog;
};
}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    options = Options{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--signals") {
            options.signals = true;
            continue;
        }
        if (arg == "--no-chromium" || arg == "--no-firefox") {
            (arg == "--no-chromium" ? options.noChromium : options.noFirefox) = true;
            continue;
        }
        std::optional<std::string>* text = nullptr;
        std::optional<int>* number = nullptr;
        std::optional<std::int64_t>* time = nullptr;
        bool user = false;
        if (arg == "--favorites") text = &options.favorites;
        else if (arg == "--navigator") text = &options.navigator;
        else if (arg == "--windows-dir") text = &options.windowsDir;
        else if (arg == "--local-app-data") text = &options.localAppData;
        else if (arg == "--app-data") text = &options.appData;
        else if (arg == "--exclude") text = &options.exclude;
        else if (arg == "--menu-row") number = &options.menuRow;
        else if (arg == "--screen-height") number = &options.screenHeight;
        else if (arg == "--communicator-user") user = true;
        else if (arg == "--find") text = &options.find;
        else if (arg == "--picks") text = &options.picks;
        else if (arg == "--now") time = &options.now;
        else {
            error = arg.rfind("-", 0) == 0 ? "unknown option " + arg : "unexpected argument " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (text) {
            if (*text) { error = arg + " given more than once"; return false; }
            *text = value;
        } else if (number) {
            int v = 0;
            if (*number) { error = arg + " given more than once"; return false; }
            if (!ParseInt(value, v)) { error = arg + " needs an integer, not \"" + value + "\""; return false; }
            *number = v;
        } else if (time) {
            std::int64_t v = 0;
            if (*time) { error = arg + " given more than once"; return false; }
            if (!ParseInt64(value, v) || v <= 0) { error = arg + " needs seconds since 1970, not \"" + value + "\""; return false; }
            *time = v;
        } else if (user) {
            const size_t eq = value.find('=');
            const std::string name = value.substr(0, eq);
            if (eq == std::string::npos || name.empty() || name.find('\\') != std::string::npos) {
                error = "--communicator-user needs NAME=DIR with a user name without \"\\\", not \"" +
                        value + "\"";
                return false;
            }
            for (const auto& other : options.users)
                if (ascii::EqualNoCase(other.first, name)) {
                    error = "--communicator-user " + name + " given more than once";
                    return false;
                }
            options.users.emplace_back(name, value.substr(eq + 1));
        }
    }
    if ((options.now || options.picks) && !options.find) {
        error = std::string(options.now ? "--now" : "--picks") + " is for --find";
        return false;
    }
    return true;
}

std::string TOptionInputs::ShellFolder(const std::string& name) const {
    const std::pair<const char*, const std::optional<std::string>*> folders[] = {
        {"Favorites", &FOptions.favorites}, {"Local AppData", &FOptions.localAppData}, {"AppData", &FOptions.appData}};
    for (const auto& [folder, given] : folders)
        if (name == folder && *given) return **given;
    return TReadInputs::ShellFolder(name);
}

std::string TOptionInputs::NavigatorFile() const {
    return FOptions.navigator ? *FOptions.navigator : TReadInputs::NavigatorFile();
}

bool TOptionInputs::CommunicatorUsers(std::vector<TUser>& users) const {
    if (FOptions.users.empty()) return TReadInputs::CommunicatorUsers(users);
    users.clear();
    for (const auto& [name, dir] : FOptions.users) users.push_back({name, dir});
    return true;
}

std::string TOptionInputs::WindowsDirectory() const {
    return FOptions.windowsDir ? *FOptions.windowsDir : TReadInputs::WindowsDirectory();
}
int TOptionInputs::MenuRowHeight() const { return FOptions.menuRow ? *FOptions.menuRow : TReadInputs::MenuRowHeight(); }
int TOptionInputs::FullScreenClientHeight() const {
    return FOptions.screenHeight ? *FOptions.screenHeight : TReadInputs::FullScreenClientHeight();
}

void WriteMenuTree(const TBookmarkNode& root, const TWrite& write) {
    // Handed on in pieces of about this size, so a large tree is never all in memory twice.
    constexpr size_t kPiece = 64 * 1024;
    std::string out;
    ForEachNode(root, [&](const TBookmarkNode& item, int depth) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += item.Caption();
        out += '\t';
        out += std::to_string(item.Picture);
        out += '\t';
        out += item.Address();
        out += '\n';
        if (out.size() >= kPiece) {
            write(out);
            out.clear();
        }
    });
    if (!out.empty()) write(out);
}

std::string FormatMenuTree(const TBookmarkNode& root) {
    std::string out;
    WriteMenuTree(root, [&out](std::string_view piece) { out += piece; });
    return out;
}

void DumpBookmarks(const Options& options, const TWrite& write) {
    std::string signals;
    TStatusRecorder recorder(signals);
    TMenuItem root;
    TLabel status(nullptr);
    TEdit current(nullptr);
    if (options.signals) {
        status.Peer = &recorder;
        current.OnChange = [&](TObject*) { signals += "current\t" + current.Text() + "\n"; };
    }

    const TOptionInputs inputs(options);
    // The stores the settings file names outlive the reload that points at them.
    std::unique_ptr<TStoreRows> stores;
    TBookmarks bookmarks(nullptr);
    bookmarks.Inputs = &inputs;
    bookmarks.SetMenu(&root);
    bookmarks.Status = &status;
    bookmarks.Current = &current;
    if (options.exclude) bookmarks.ExcludeFileName = *options.exclude;
    // The image indexes that the program's load sequence sets, so the tree carries the same
    // pictures as the tray menu.
    bookmarks.UseTablePictures();
    // The program's settings file, read as the program reads it, in the Windows folder the
    // options give; an option given answers in its place.
    const std::string windowsDir = inputs.WindowsDirectory();
    if (!windowsDir.empty()) stores = UseSourceSettings(TIniFile(JoinPath(windowsDir, kSettingsFileName)), bookmarks);
    if (options.noChromium) bookmarks.ReadChromium = false;
    if (options.noFirefox) bookmarks.ReadFirefox = false;
    if (options.now) bookmarks.ScoresAt = *options.now;
    bookmarks.SetEnabled(true);
    status.Peer = nullptr;

    if (options.signals) {
        signals += "--\n";
        write(signals);
        std::string().swap(signals);
    }
    if (!options.find) {
        WriteMenuTree(bookmarks.Tree().Root(), write);
        return;
    }
    // The History scores come after the read, as posted work: the search ranks by them.
    bookmarks.WaitForLookups();
    platform::PostQuit();
    platform::RunMessageLoop();
    const std::int64_t now = options.now ? *options.now : SecondsNow();
    TPicks picks;
    if (options.picks) picks.Load(*options.picks, now);
    const TBookmarkTree catalogue = CatalogueTree();
    TBookmarkSearch search(bookmarks, catalogue);
    search.Build(&picks, now);
    WriteFindRows(search, *options.find, write);
}

void WriteFindRows(const TBookmarkSearch& search, const std::string& query, const TWrite& write) {
    std::vector<std::uint32_t> entries;
    search.Find(query, entries);
    std::string out;
    for (const std::uint32_t entry : entries) {
        const TFindRow row = search.Row(entry);
        std::string second = row.path;
        if (!row.host.empty()) second += (second.empty() ? "" : kFindRowSeparator) + row.host;
        const TBookmarkSearch::TKind kind = search.Kind(entry);
        out += kind == TBookmarkSearch::TKind::Keyword ? "keyword" : kind == TBookmarkSearch::TKind::History ? "history" : "bookmark";
        out += '\t' + row.caption + '\t' + second + '\t' + search.Link(entry, query).Address + '\n';
    }
    write(out);
}

std::string DumpBookmarks(const Options& options) {
    std::string out;
    DumpBookmarks(options, [&out](std::string_view piece) { out += piece; });
    return out;
}

int Run(const std::vector<std::string>& args, const TWrite& write, std::string& err) {
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        err = "quorvel-dump: " + error + "\n" + kUsage;
        return 2;
    }
    try {
        DumpBookmarks(options, write);
    } catch (const std::exception& e) {
        err = std::string("quorvel-dump: ") + e.what() + "\n";
        return 1;
    }
    return 0;
}

int Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
    out.clear();
    return Run(args, [&out](std::string_view piece) { out += piece; }, err);
}

}  // namespace quorveldump
