// The whole load sequence with 20,000 bookmarks over the four sources, against a program that
// does only the unavoidable part of it: the same settings writes and window repaints.
// Runs under Wine in a private prefix (run_load_bench.sh): it writes registry values and files.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "bench_clock.h"
#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "bookmarks/SourceKeys.h"
#include "framework/Application.h"
#include "framework/ComCtrls.h"
#include "framework/ExtCtrls.h"
#include "platform/platform.h"
#include "framework/window.h"

namespace {
constexpr int kPerSource = 5000;
constexpr int kFolders = 50;
constexpr int kRuns = 3;

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <class F>
double Time(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return Ms(std::chrono::steady_clock::now() - t0);
}

std::string Name(const char* stem, int i) { return std::string(stem) + " " + std::to_string(i); }

// Netscape bookmark file: kFolders folders of links.
std::string NetscapeFile(const std::string& host) {
    std::string s = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<DL><p>\r\n";
    for (int f = 0, n = 0; f < kFolders; ++f) {
        s += "<DT><H3>" + Name("Folder", f) + "</H3>\r\n<DL><p>\r\n";
        for (int i = 0; i < kPerSource / kFolders; ++i, ++n)
            s += "<DT><A HREF=\"http://" + host + "/" + std::to_string(n) + "\">" + Name(host.c_str(), n) + "</A>\r\n";
        s += "</DL><p>\r\n";
    }
    return s + "</DL><p>\r\n";
}

std::string HotList() {
    std::string s = "Opera Hotlist version 2.0\r\n\r\n";
    for (int f = 0, n = 0; f < kFolders; ++f) {
        s += "#FOLDER\r\n\tNAME=" + Name("Folder", f) + "\r\n";
        for (int i = 0; i < kPerSource / kFolders; ++i, ++n)
            s += "#URL\r\n\tNAME=" + Name("Opera", n) + "\r\n\tURL=http://opera.example/" + std::to_string(n) + "\r\n";
        s += "-\r\n";
    }
    return s;
}

void MakeSources(const std::string& root, const std::string& winDir) {
    using platform::RootKey;
    const std::string fav = testenv::Join(root, "fav");
    testenv::MakeDir(fav);
    for (int f = 0, n = 0; f < kFolders; ++f) {
        const std::string dir = testenv::Join(fav, Name("Folder", f));
        testenv::MakeDir(dir);
        for (int i = 0; i < kPerSource / kFolders; ++i, ++n)
            testenv::WriteFile(testenv::Join(dir, Name("Favorite", n) + ".url"),
                               "[InternetShortcut]\r\nURL=http://explorer.example/" + std::to_string(n) + "\r\n");
    }
    testenv::SetRegString(RootKey::CurrentUser,
                          sourcekeys::kShellFolders, "Favorites", fav);
    const std::string nav = testenv::Join(root, "navigator.htm");
    testenv::WriteFile(nav, NetscapeFile("navigator.example"));
    testenv::SetRegString(RootKey::CurrentUser, sourcekeys::kNavigatorKey,
                          "File Location", nav);
    const std::string profile = testenv::Join(root, "profile");
    testenv::MakeDir(profile);
    testenv::WriteFile(testenv::Join(profile, "bookmark.htm"), NetscapeFile("communicator.example"));
    testenv::SetRegString(RootKey::LocalMachine, std::string(sourcekeys::kUsersKey) + "\\user",
                          "DirRoot", profile);
    const std::string hotlist = testenv::Join(root, "opera6.adr");
    testenv::WriteFile(hotlist, HotList());
    testenv::WriteFile(testenv::Join(winDir, "opera.ini"), "[User Prefs]\r\nHot List File Ver2=" + hotlist + "\r\n");
}

struct Work { int repaints = 0, writes = 0; };

// The real thing: a fresh main window on screen whose first activation loads everything, with
// the counts of the previous load stored, so the bar runs full as in everyday use.
double RealLoad(const std::string& iniPath, const std::string& lastCounts, Work& work) {
    testenv::WriteFile(iniPath, lastCounts);
    auto form = std::make_unique<TForm1>(nullptr);
    framework::AttachPeers(*form);
    TNotifyEvent progress = form->Edit1->OnChange;
    work = {};
    form->Edit1->OnChange = [&](TObject* s) {
        ++work.repaints;
        progress(s);
    };
    double ms = Time([&] {
        form->Show();
        form->Activate();
    });
    work.writes = form->NavigatorMarks + form->CommunicatorMarks + form->ExplorerMarks + form->OperaMarks;
    form->Timer1->SetEnabled(false);
    return ms;
}

// Only what cannot be left out: as many settings writes and repaints of the same window, the
// bar stepping so that each repaint paints something.
double MinimalLoad(const std::string& iniPath, const std::string& lastCounts, const Work& work,
                   bool writes, bool repaints) {
    testenv::WriteFile(iniPath, lastCounts);
    auto form = std::make_unique<TForm1>(nullptr);
    framework::AttachPeers(*form);
    form->Edit1->OnChange = nullptr;
    form->OnActivate = nullptr;  // shown without the load sequence
    form->Show();
    form->bmLabel->Show();
    form->ProgressBar1->Show();
    form->ProgressBar1->SetMax(kPerSource - 1);
    double ms = Time([&] {
        for (int i = 0; i < work.repaints; ++i) {
            form->ProgressBar1->StepIt();
            if (repaints) form->Update();
            if (writes && i < work.writes) form->SettingsFile->WriteInteger(kSectionBookmarks, "Explorer", i + 1);
        }
    });
    form->Timer1->SetEnabled(false);
    return ms;
}

// The readers alone, without the window or the settings file.
double ReadersAlone() {
    TMenuItem menu(nullptr);
    TLabel status(nullptr);
    TEdit current(nullptr);
    TBookmarks bookmarks(nullptr);
    bookmarks.Status = &status;
    bookmarks.Current = &current;
    bookmarks.SetMenu(&menu);
    return Time([&] { bookmarks.SetEnabled(true); });
}
}  // namespace

int main() {
    Application->Title = "Quorvel";
    framework::InitGui();
    const std::string winDir = testenv::UseFreshWindowsDir();
    const std::string iniPath = testenv::Join(winDir, "quorvel.ini");
    const std::string root = testenv::TempDir();
    std::filesystem::current_path(root);  // exclude file; no splash pictures
    MakeSources(root, winDir);

    // A first load stores the counts that every measured load then starts from.
    Work work;
    RealLoad(iniPath, "", work);
    const std::string lastCounts = testenv::ReadFile(iniPath);

    std::vector<double> real, minimal;
    for (int run = 0; run < kRuns; ++run) {
        real.push_back(RealLoad(iniPath, lastCounts, work));
        minimal.push_back(MinimalLoad(iniPath, lastCounts, work, true, true));
        std::printf("run %d: load %.0f ms, minimal %.0f ms\n", run + 1, real.back(), minimal.back());
    }
    const double writes = MinimalLoad(iniPath, lastCounts, work, true, false);
    const double repaints = MinimalLoad(iniPath, lastCounts, work, false, true);
    const double readers = ReadersAlone();
    const double r = Median(real), m = Median(minimal);
    std::printf("progress changes (repaints): %d, settings writes: %d\n", work.repaints, work.writes);
    std::printf("load sequence:            %8.0f ms\n", r);
    std::printf("minimal program:          %8.0f ms\n", m);
    std::printf("  settings writes alone:  %8.0f ms\n", writes);
    std::printf("  repaints alone:         %8.0f ms\n", repaints);
    std::printf("readers alone (no GUI):   %8.0f ms\n", readers);
    std::printf("ratio load / minimal:     %8.2f (target <= 1.5)\n", r / m);
    return 0;
}
