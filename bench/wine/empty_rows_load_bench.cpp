// The start-up load's reading on a machine with no browser installed, under Wine: what every
// empty row of the source table costs there, where each row's folder checks and registry reads
// are real system calls. Runs in a private prefix (run_empty_rows_bench.sh): it writes the
// user's shell folders.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "bench_clock.h"
#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "framework/Application.h"
#include "framework/Menus.h"
#include "bookmarks/ShellFolders.h"
#include "bookmarks/SourceKeys.h"
#include "framework/window.h"
#include "platform/platform.h"

namespace {
constexpr int kWarmUp = 50;
constexpr int kLoads = 2000;

// The value below which 'share' of the samples lie.
double Quantile(std::vector<double> v, double share) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<size_t>(share * (v.size() - 1))];
}

void Report(const char* what, const std::vector<double>& ms) {
    std::printf("%-34s median %7.3f ms  (p10 %.3f, p90 %.3f, min %.3f)\n", what, Median(ms), Quantile(ms, 0.1),
                Quantile(ms, 0.9), Quantile(ms, 0));
}

// "Local AppData", "AppData" and "Favorites" at empty folders: the user has no browser.
void PointAtEmptyFolders(const std::string& root) {
    for (const char* name : {"Local AppData", "AppData", "Favorites"}) {
        const std::string dir = testenv::Join(root, name);
        testenv::MakeDir(dir);
        testenv::SetRegString(platform::RootKey::CurrentUser, sourcekeys::kShellFolders, name, dir);
    }
}

template <class F>
double Timed(F&& f) {
    const double t0 = Now();
    f();
    return Now() - t0;
}

// What an empty row is made of: the system calls that find nothing, each timed alone.
void ReportCalls(const std::string& root) {
    const std::string missing = testenv::Join(testenv::Join(root, "Local AppData"), "Vendor");
    const std::string file = testenv::Join(missing, "profiles.ini");
    std::vector<double> shell, folder, stamp, read, exists;
    std::string text;
    for (int i = 0; i < kWarmUp + kLoads; ++i) {
        const double s = Timed([&] { ShellFolder("Local AppData"); });
        const double d = Timed([&] { platform::DirectoryExists(missing); });
        const double t = Timed([&] { platform::StampOf(file); });
        const double r = Timed([&] { platform::ReadWholeFile(file, text); });
        const double e = Timed([&] { platform::FileExists(file); });
        if (i < kWarmUp) continue;
        shell.push_back(s);
        folder.push_back(d);
        stamp.push_back(t);
        read.push_back(r);
        exists.push_back(e);
    }
    Report("one shell folder's registry read:", shell);
    Report("one missing folder's check:", folder);
    Report("one missing file's stamp:", stamp);
    Report("one missing file's read:", read);
    Report("one missing file's check:", exists);
}
}  // namespace

int main() {
    Application->Title = "Quorvel";
    framework::InitGui();
    testenv::UseFreshWindowsDir();
    const std::string root = testenv::TempDir();
    std::filesystem::current_path(root);  // the exclude file; no splash pictures
    PointAtEmptyFolders(root);

    // The main window sets the component up from the settings file as at every start; its
    // first activation would then load, which is the part timed here, without the splash.
    auto form = std::make_unique<TForm1>(nullptr);
    framework::AttachPeers(*form);
    TBookmarks& bookmarks = *form->Bookmarks1;
    bookmarks.UseTablePictures();
    bookmarks.SetEnabled(true);
    std::printf("top items with no browser installed: %d\n", bookmarks.Menu()->Count());

    // Every row as the program reads them, the same load with the browser families switched
    // off (the four original sources alone), and with one family on: alternated, so that drift
    // hits them alike.
    std::vector<double> all, original, rows, chromium, firefox;
    const auto load = [&](bool withChromium, bool withFirefox) {
        bookmarks.ReadChromium = withChromium;
        bookmarks.ReadFirefox = withFirefox;
        return Timed([&] { bookmarks.Reload(); });
    };
    for (int i = 0; i < kWarmUp + kLoads; ++i) {
        const double a = load(true, true), o = load(false, false), c = load(true, false), f = load(false, true);
        if (i < kWarmUp) continue;
        all.push_back(a);
        original.push_back(o);
        rows.push_back(a - o);
        chromium.push_back(c - o);
        firefox.push_back(f - o);
    }
    Report("start-up load, every row:", all);
    Report("  the four original sources only:", original);
    Report("  the browser rows (difference):", rows);
    Report("    the Chromium family's rows:", chromium);
    Report("    the Firefox family's rows:", firefox);
    ReportCalls(root);
    std::printf("RESULT %.4f %.4f\n", Median(all), Median(rows));
    return 0;
}
