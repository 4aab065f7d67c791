// The "Stores" lines as the user writes them, and the settings file's key listing they rest on.
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "bookmarks/StoreEntries.h"
#include "framework/IniFile.h"

void PrintTo(const TStoreEntry& e, std::ostream* os) {
    *os << "{" << e.Caption << "|" << static_cast<int>(e.Kind) << "|" << e.Path << "|" << e.Executable << "}";
}

namespace {
struct Case {
    const char* key;
    const char* value;
    std::optional<TStoreEntry> expected;
};

TEST(StoreEntries, LinesAreTakenAsTheUserMeansThem) {
    using K = TStoreKind;
    const Case cases[] = {
        {"Portable Chrome", "chromium,D:\\PortableApps\\Chrome\\Data\\profile",
         TStoreEntry{"Portable Chrome", K::Chromium, "D:\\PortableApps\\Chrome\\Data\\profile", ""}},
        {"Work Firefox", "firefox,D:\\FF\\profiles.ini",
         TStoreEntry{"Work Firefox", K::Firefox, "D:\\FF\\profiles.ini", ""}},
        {" Spaced ", " FireFox , D:\\FF\\one profile , D:\\FF\\firefox.EXE ",
         TStoreEntry{"Spaced", K::Firefox, "D:\\FF\\one profile", "D:\\FF\\firefox.EXE"}},
        // A comma in a folder's name is part of the path unless an executable follows it.
        {"Commas", "chromium,D:\\Me, myself\\User Data",
         TStoreEntry{"Commas", K::Chromium, "D:\\Me, myself\\User Data", ""}},
        {"Both", "chromium,D:\\A,B\\Data,D:\\A,B\\chrome.exe",
         TStoreEntry{"Both", K::Chromium, "D:\\A,B\\Data", "D:\\A,B\\chrome.exe"}},
        {"Wrong kind", "safari,D:\\Safari", std::nullopt},
        {"No path", "chromium, ", std::nullopt},
        {"Only an executable", "chromium,D:\\chrome.exe", TStoreEntry{"Only an executable", K::Chromium, "D:\\chrome.exe", ""}},
        {"Relative", "chromium,D:\\Data,chrome.exe", TStoreEntry{"Relative", K::Chromium, "D:\\Data,chrome.exe", ""}},
        {"Share", "firefox,\\\\srv\\ff, \\\\srv\\ff\\firefox.exe", TStoreEntry{"Share", K::Firefox, "\\\\srv\\ff", "\\\\srv\\ff\\firefox.exe"}},
        {"No kind", "D:\\Chrome", std::nullopt},
        // Explorer's "Copy as path" quotes each path it copies.
        {"Quoted", "chromium,\"D:\\Data\"", TStoreEntry{"Quoted", K::Chromium, "D:\\Data", ""}},
        {"Quoted both", "chromium, \"D:\\A,B\\Data\" ,\"D:\\A,B\\chrome.exe\"",
         TStoreEntry{"Quoted both", K::Chromium, "D:\\A,B\\Data", "D:\\A,B\\chrome.exe"}},
        {"Quoted program", "firefox,D:\\FF\\profiles.ini,\"D:\\FF\\firefox.exe\"",
         TStoreEntry{"Quoted program", K::Firefox, "D:\\FF\\profiles.ini", "D:\\FF\\firefox.exe"}},
        {"Quoted root", "chromium,\"D:\\\"", TStoreEntry{"Quoted root", K::Chromium, "D:\\", ""}},
        {"Only quotes", "chromium,\"\"", std::nullopt},
        // An exported file's links open in the default browser: a program named with it is not taken.
        {"Exported", "html,D:\\Backup\\bookmarks.html", TStoreEntry{"Exported", K::Html, "D:\\Backup\\bookmarks.html", ""}},
        {"Exported too", " HTML ,\"D:\\Backup\\bookmarks.html\",D:\\Chrome\\chrome.exe",
         TStoreEntry{"Exported too", K::Html, "D:\\Backup\\bookmarks.html", ""}},
        {"  ", "chromium,D:\\Chrome", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseStoreEntry(c.key, c.value), c.expected) << c.key << "=" << c.value;
}

TEST(StoreEntries, ASectionListsEachKeyOnceInFileOrder) {
    const std::string dir = testenv::TempDir();
    const std::string ini = testenv::Join(dir, "quorvel.ini");
    testenv::WriteFile(
        ini, "[Options]\r\nLive=1\r\n[Stores]\r\nB Store=chromium,x\r\nno key line\r\nA Store = firefox,y\r\n"
             "b store=chromium,z\r\n[Other]\r\nC=1\r\n");
    const TIniFile file(ini);
    EXPECT_EQ(file.ReadSection("stores"), (std::vector<std::string>{"B Store", "A Store"}));
    EXPECT_EQ(file.ReadString("Stores", "A Store", ""), "firefox,y");
    EXPECT_TRUE(file.ReadSection("Missing").empty());
    EXPECT_TRUE(TIniFile(testenv::Join(dir, "none.ini")).ReadSection("Stores").empty());
}
}  // namespace
