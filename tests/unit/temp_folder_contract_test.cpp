// Private temporary folders left by processes that no longer run: which ones a start removes,
// on both backends, in a temporary files' folder of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "platform/platform.h"
#include "platform/tempfolder.h"

namespace {
// Larger than any process id; no Windows process id is odd.
constexpr char kNoProcess[] = "2147483647";

class StaleTempFolders : public ::testing::Test {
protected:
    // The variable each backend takes its folder from.
    static constexpr const char* kVariables[] = {"TMPDIR", "TMP"};

    void SetUp() override {
        base = testenv::TempDir();
        for (const char* name : kVariables) {
            const char* old = std::getenv(name);
            saved.push_back(old ? old : "");
            testenv::SetEnvironmentValue(name, base);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); ++i) testenv::SetEnvironmentValue(kVariables[i], saved[i]);
    }
    // The parts of the name of a folder made here: quorvel, process, start, the rest.
    std::vector<std::string> NameParts(const std::string& path) const {
        std::vector<std::string> part;
        std::string name = path.substr(base.size() + 1);
        for (std::size_t cut; (cut = name.find('-')) != std::string::npos; name.erase(0, cut + 1))
            part.push_back(name.substr(0, cut));
        part.push_back(name);
        return part;
    }
    // A folder with a copy in it, as the readers leave one.
    std::string Folder(const std::string& name) {
        const std::string path = testenv::Join(base, name);
        testenv::MakeDir(path);
        testenv::WriteFile(testenv::Join(path, "places.sqlite"), "SQLite format 3");
        return path;
    }

    std::string base;
    std::vector<std::string> saved;
};

TEST_F(StaleTempFolders, OnlyThoseOfProcessesThatNoLongerRunGo) {
    const std::string own = platform::MakeTempFolder();
    ASSERT_EQ(own.rfind(testenv::Join(base, "quorvel-"), 0), 0u) << own;
    testenv::WriteFile(testenv::Join(own, "places.sqlite"), "SQLite format 3");
    const std::vector<std::string> part = NameParts(own);
    ASSERT_EQ(part.size(), 4u) << own;
    const std::string pid = part[1], start = part[2], rest = part[3];
    std::string otherStart = start;
    otherStart.back() = start.back() == '0' ? '1' : '0';

    const std::string reused = Folder("quorvel-" + pid + "-" + otherStart + "-" + rest);  // its id, another start
    const std::string ended = Folder("quorvel-" + std::string(kNoProcess) + "-" + start + "-" + rest);
    const std::vector<std::string> foreign = {
        Folder("quorvel-test-" + pid),
        Folder("quorvel-" + std::string(kNoProcess)),
        Folder("quorvel-" + std::string(kNoProcess) + "-" + start),
        Folder("quorvel-" + std::string(kNoProcess) + "-" + start + "-"),
        Folder("quorvel-" + std::string(kNoProcess) + "-" + start.substr(1) + "-1"),
        Folder("quorvel-" + std::string(kNoProcess) + "-" + start + "-a.b"),
        Folder("quorvel--" + start + "-1"),
        Folder("booktray-" + std::string(kNoProcess) + "-" + start + "-1"),
    };
    const std::string file = testenv::Join(base, "quorvel-" + std::string(kNoProcess) + "-" + start + "-file");
    testenv::WriteFile(file, "not a folder");

    platform::RemoveStaleTempFolders();
    EXPECT_TRUE(platform::FileExists(testenv::Join(own, "places.sqlite")));
    EXPECT_FALSE(platform::DirectoryExists(reused));
    EXPECT_FALSE(platform::DirectoryExists(ended));
    for (const std::string& path : foreign) EXPECT_TRUE(platform::FileExists(testenv::Join(path, "places.sqlite"))) << path;
    EXPECT_TRUE(platform::FileExists(file));
    platform::RemoveTempFolder(own);
}

TEST_F(StaleTempFolders, ALinkNamedAsOursIsNotFollowed) {
    const std::string elsewhere = testenv::TempDir(), kept = testenv::Join(elsewhere, "Bookmarks");
    testenv::WriteFile(kept, "{}");
    const std::string own = platform::MakeTempFolder();
    const std::vector<std::string> part = NameParts(own);
    ASSERT_EQ(part.size(), 4u) << own;
    const std::string link = testenv::Join(base, "quorvel-" + std::string(kNoProcess) + "-" + part[2] + "-1");
    std::error_code error;
    std::filesystem::create_directory_symlink(elsewhere, link, error);
    platform::RemoveTempFolder(own);
    if (error) GTEST_SKIP() << "no links here: " << error.message();
    platform::RemoveStaleTempFolders();
    EXPECT_TRUE(platform::FileExists(kept));
}
}  // namespace
