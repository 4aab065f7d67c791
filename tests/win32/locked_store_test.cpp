// A profile's bookmarks file that another process holds open sharing nothing (the browser caught
// writing it, a backup or virus scanner) adds nothing for that profile, and every other profile
// and browser still shows; once let go, the next read shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "../unit/browser_stores_support.h"
#include "bystander.h"

namespace {
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string File(const std::string& name, const std::string& url) {
    return R"({"roots":{"bookmark_bar":{"children":[{"type":"url","name":")" + name + R"(","url":")" + url +
           R"("}],"name":"Bookmarks bar","type":"folder"}},"version":1})";
}

// Whether the file can be opened as the readers open it, with every kind of sharing.
bool Opens(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

TEST(LockedStore, AProfileHeldWithoutSharingSpoilsNothingElse) {
    storetest::TStoreHarness h;
    const std::string chrome = storetest::TStoreHarness::Folder(h.local, "Google/Chrome/User Data");
    testenv::WriteFile(testenv::Join(chrome, "Local State"),
                       R"({"profile":{"info_cache":{"Default":{"name":"A"},"Profile 1":{"name":"B"},"Profile 2":{"name":"C"}}}})");
    testenv::WriteFile(testenv::Join(storetest::TStoreHarness::Folder(chrome, "Default"), "Bookmarks"), File("a", "http://a/"));
    const std::string held = testenv::Join(storetest::TStoreHarness::Folder(chrome, "Profile 1"), "AccountBookmarks");
    testenv::WriteFile(held, File("b", "http://b/"));
    testenv::WriteFile(testenv::Join(storetest::TStoreHarness::Folder(chrome, "Profile 2"), "AccountBookmarks"),
                       File("c", "http://c/"));
    testenv::WriteFile(
        testenv::Join(storetest::TStoreHarness::Folder(h.local, "Microsoft/Edge/User Data/Default"), "Bookmarks"),
        File("e", "http://e/"));

    const std::string release = testenv::Join(testenv::TempDir(), "release");
    bystander::Process holder("lock " + Quoted(held) + " until " + Quoted(release));
    ASSERT_TRUE(holder.Started());
    for (int i = 0; i < 200 && Opens(held); ++i) Sleep(25);
    ASSERT_FALSE(Opens(held)) << "the other process never took the file";

    h.Step(&TSourceReader::ReadChromiumBookmarks);
    EXPECT_EQ(h.Tree(), "Google Chrome #3\n"
                        "  A #4\n    Bookmarks bar #4\n      a #12 -> http://a/\n"
                        "  C #4\n    Bookmarks bar #4\n      c #12 -> http://c/\n"
                        "Microsoft Edge #3\n  Bookmarks bar #4\n    e #12 -> http://e/\n");
    EXPECT_TRUE(h.Outcome.Missing) << "a store that is there but unread must be tried again";

    testenv::WriteFile(release, "");
    ASSERT_EQ(holder.Wait(), 0);
    h.Menu.Clear();
    h.Outcome.Missing = false;
    h.Step(&TSourceReader::ReadChromiumBookmarks);
    EXPECT_NE(h.Tree().find("  B #4\n    Bookmarks bar #4\n      b #12 -> http://b/\n"), std::string::npos) << h.Tree();
    EXPECT_FALSE(h.Outcome.Missing);
}
}  // namespace
