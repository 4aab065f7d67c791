// Test bed for the Chromium-family and Firefox reader tests: a component wired like the main
// window, with the shell's "Local AppData" and "AppData" folders pointed at fresh folders.
#pragma once
#include <cstdlib>
#include <string>

#include "TestEnv.h"
#include "netscape_test_support.h"
#include "platform/platform.h"

namespace storetest {

inline const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Points the system's folder for temporary files at 'dir' for this process.
inline void SetTempDir(const std::string& dir) {
#ifdef _WIN32
    _putenv(("TMP=" + dir).c_str());
    _putenv(("TEMP=" + dir).c_str());
#else
    setenv("TMPDIR", dir.c_str(), 1);
#endif
}

struct TStoreHarness : readertest::THarness {
    TStoreHarness() {
        using platform::RootKey;
        oldLocal = testenv::ReadRegString(RootKey::CurrentUser, kShellFolders, "Local AppData");
        oldRoaming = testenv::ReadRegString(RootKey::CurrentUser, kShellFolders, "AppData");
        const std::string dir = testenv::TempDir();
        local = testenv::Join(dir, "Local");
        roaming = testenv::Join(dir, "Roaming");
        temp = testenv::Join(dir, "Temp");
        testenv::MakeDir(local);
        testenv::MakeDir(roaming);
        testenv::MakeDir(temp);
        testenv::SetRegString(RootKey::CurrentUser, kShellFolders, "Local AppData", local);
        testenv::SetRegString(RootKey::CurrentUser, kShellFolders, "AppData", roaming);
        SetTempDir(temp);
        Bookmarks.ChromiumFolderImage = 4;
        Bookmarks.ChromiumLinkImage = 12;
        Bookmarks.FirefoxFolderImage = 4;
        Bookmarks.FirefoxLinkImage = 13;
    }
    ~TStoreHarness() {
        using platform::RootKey;
        testenv::SetRegString(RootKey::CurrentUser, kShellFolders, "Local AppData", oldLocal);
        testenv::SetRegString(RootKey::CurrentUser, kShellFolders, "AppData", oldRoaming);
    }
    // Makes every folder of 'path' (elements separated by "/") under 'base'; returns the last.
    static std::string Folder(std::string base, const std::string& path) {
        size_t start = 0;
        while (start <= path.size()) {
            size_t cut = path.find('/', start);
            if (cut == std::string::npos) cut = path.size();
            base = testenv::Join(base, path.substr(start, cut - start));
            if (!platform::DirectoryExists(base)) testenv::MakeDir(base);
            start = cut + 1;
        }
        return base;
    }
    // True when the folder for temporary files holds nothing.
    bool TempIsEmpty() const {
        for (const platform::DirEntry& e : platform::FindFiles(testenv::Join(temp, "*"), platform::faAnyFile))
            if (e.name != "." && e.name != "..") return false;
        return true;
    }
    std::string local, roaming, temp, oldLocal, oldRoaming;
};

}  // namespace storetest
