// Test bed for the Chromium-family and Firefox reader tests: a component wired like the main
// window, with the shell's "Local AppData" and "AppData" folders pointed at fresh folders.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "netscape_test_support.h"
#include "platform/platform.h"

namespace storetest {

// Runs SQL on a database file, creating it.
inline void ExecSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const std::string batch = "PRAGMA synchronous=OFF; BEGIN;" + sql + "COMMIT;";
    EXPECT_EQ(sqlite3_exec(db, batch.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

inline const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Points the system's folder for temporary files at 'dir' for this process while it lives; the
// tests after it make their scratch folders where they did before.
class TTempDirOverride {
public:
    explicit TTempDirOverride(const std::string& dir) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            FOld.push_back(old ? old : "");
            Set(name, dir);
        }
    }
    ~TTempDirOverride() {
        for (std::size_t i = 0; i < FOld.size(); ++i) Set(kNames[i], FOld[i]);
    }
    TTempDirOverride(const TTempDirOverride&) = delete;
    TTempDirOverride& operator=(const TTempDirOverride&) = delete;

private:
#ifdef _WIN32
    static constexpr const char* kNames[] = {"TMP", "TEMP"};
    static void Set(const char* name, const std::string& value) { _putenv((std::string(name) + "=" + value).c_str()); }
#else
    static constexpr const char* kNames[] = {"TMPDIR"};
    static void Set(const char* name, const std::string& value) {
        if (value.empty()) unsetenv(name);
        else setenv(name, value.c_str(), 1);
    }
#endif
    std::vector<std::string> FOld;
};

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
        tempOverride = std::make_unique<TTempDirOverride>(temp);
        Bookmarks.ChromiumFolderImage = 4;
        Bookmarks.ChromiumLinkImage = 12;
        Bookmarks.FirefoxFolderImage = 4;
        Bookmarks.FirefoxLinkImage = 13;
    }
    ~TStoreHarness() {
        Bookmarks.WaitForLookups();  // the late readings read the folders this puts back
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
    // True when the folder for temporary files holds nothing, once the History look-ups that
    // outlive a read have ended (their copies go with them).
    bool TempIsEmpty() {
        Bookmarks.WaitForLookups();
        for (const platform::DirEntry& e : platform::FindFiles(testenv::Join(temp, "*"), platform::faAnyFile))
            if (e.name != "." && e.name != "..") return false;
        return true;
    }
    std::string local, roaming, temp, oldLocal, oldRoaming;
    std::unique_ptr<TTempDirOverride> tempOverride;
};

// The folder of the stores real browsers wrote: $QUORVEL_REALWORLD_DIR/modern/, else the one
// beside the repository. Tests skip, saying so, when it is absent.
inline std::string StoresDir() {
    const char* dir = std::getenv("QUORVEL_REALWORLD_DIR");
    return (dir && *dir ? std::string(dir) : std::string(QUORVEL_SOURCE_DIR) + "/../shared/realworld") + "/modern/";
}

// The names of the files there that match 'pattern'.
inline std::vector<std::string> StoreFiles(const std::string& pattern) {
    std::vector<std::string> names;
    for (const platform::DirEntry& e : platform::FindFiles(StoresDir() + pattern, 0)) names.push_back(e.name);
    return names;
}

}  // namespace storetest
