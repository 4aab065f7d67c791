// The same profile-file cases on both backends: the portable reader must follow the Windows rules.
#include <gtest/gtest.h>

#include <thread>

#include "TestEnv.h"
#include "platform/platform.h"

namespace {
struct ProfileCase {
    const char* name;
    const char* content;  // nullptr: no file
    const char* section;
    const char* key;
    std::string expected;
};

class ProfileContract : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileContract, ReadsAsWindowsDoes) {
    const ProfileCase& c = GetParam();
    std::string path = testenv::Join(testenv::TempDir(), "p.ini");
    if (c.content) testenv::WriteFile(path, c.content);
    EXPECT_EQ(platform::ReadProfileValue(path, c.section, c.key, "DEF"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileContract,
    ::testing::Values(
        ProfileCase{"plain", "[Sec]\r\nKey=v\r\n", "Sec", "Key", "v"},
        ProfileCase{"caseInsensitiveNames", "[SeC]\r\nkEy=v\r\n", "sec", "KEY", "v"},
        ProfileCase{"blanksTrimmed", "[Sec]\r\n  Key  =   v v   \r\n", "Sec", "Key", "v v"},
        ProfileCase{"doubleQuotesRemoved", "[Sec]\r\nKey=\"q v\"\r\n", "Sec", "Key", "q v"},
        ProfileCase{"singleQuotesRemoved", "[Sec]\r\nKey='q'\r\n", "Sec", "Key", "q"},
        ProfileCase{"unmatchedQuoteKept", "[Sec]\r\nKey=\"q\r\n", "Sec", "Key", "\"q"},
        ProfileCase{"innerEqualsKept", "[Sec]\r\nKey=a=b\r\n", "Sec", "Key", "a=b"},
        ProfileCase{"emptyValue", "[Sec]\r\nKey=\r\n", "Sec", "Key", ""},
        ProfileCase{"lfLineEnds", "[Sec]\nA=1\nKey=v\n", "Sec", "Key", "v"},
        ProfileCase{"missingFile", nullptr, "Sec", "Key", "DEF"},
        ProfileCase{"missingSection", "[Other]\r\nKey=v\r\n", "Sec", "Key", "DEF"},
        ProfileCase{"missingKey", "[Sec]\r\nOther=v\r\n", "Sec", "Key", "DEF"},
        ProfileCase{"keyBeforeAnySection", "Key=v\r\n[Sec]\r\n", "Sec", "Key", "DEF"},
        ProfileCase{"firstOfTwoKeys", "[Sec]\r\nKey=1\r\nKey=2\r\n", "Sec", "Key", "1"},
        ProfileCase{"sectionBlanks", "[ Sec ]\r\nKey=v\r\n", "Sec", "Key", "v"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileContract, ValueIsCutAt2047Characters) {
    std::string path = testenv::Join(testenv::TempDir(), "long.ini");
    testenv::WriteFile(path, "[InternetShortcut]\r\nURL=" + std::string(3000, 'x') + "\r\n");
    EXPECT_EQ(platform::ReadProfileValue(path, "InternetShortcut", "URL", "N/A"), std::string(2047, 'x'));
}

TEST(ProfileContract, CutLeavesNoHalfCharacter) {
    // Wine's ANSI read of such a value ends in a stray byte (measured: neither half of the
    // character nor the default), so only the portable backend's cut is held to this.
    if (testenv::IsWine()) GTEST_SKIP() << "Wine's ANSI profile read ends such a value in a stray byte";
    // Byte 2047 is the first half of a two-byte character (the process speaks UTF-8).
    std::string path = testenv::Join(testenv::TempDir(), "long-utf8.ini");
    testenv::WriteFile(path, "[InternetShortcut]\r\nURL=" + std::string(2046, 'x') + "\xC3\xA9tail\r\n");
    EXPECT_EQ(platform::ReadProfileValue(path, "InternetShortcut", "URL", "N/A"), std::string(2046, 'x'));
}

TEST(ProfileContract, DirectoryReadsAsDefault) {
    std::string dir = testenv::TempDir();
    EXPECT_EQ(platform::ReadProfileValue(dir, "Sec", "Key", "N/A"), "N/A");
}

TEST(ProfileContract, WriteCreatesThenReplaces) {
    std::string path = testenv::Join(testenv::TempDir(), "w.ini");
    ASSERT_TRUE(platform::WriteProfileValue(path, "Application", "Loaded", "1"));
    ASSERT_TRUE(platform::WriteProfileValue(path, "Bookmarks", "Explorer", "12"));
    ASSERT_TRUE(platform::WriteProfileValue(path, "application", "LOADED", "0"));
    EXPECT_EQ(platform::ReadProfileValue(path, "Application", "Loaded", "?"), "0");
    EXPECT_EQ(platform::ReadProfileValue(path, "Bookmarks", "Explorer", "?"), "12");
}

TEST(ProfileContract, WriteToDirectoryFails) {
    std::string dir = testenv::TempDir();
    EXPECT_FALSE(platform::WriteProfileValue(dir, "Sec", "Key", "v"));
}
// A reload reads profile files on its own thread while the settings file is written.
TEST(ProfileContract, AReadWhileAnotherThreadWritesSeesTheOldValueOrTheNew) {
    const std::string path = testenv::Join(testenv::TempDir(), "w.ini");
    ASSERT_TRUE(platform::WriteProfileValue(path, "Application", "Loaded", "0"));
    std::thread writer([&] {
        for (int i = 0; i < 300; ++i)
            platform::WriteProfileValue(path, i % 2 ? "Bookmarks" : "Application", i % 2 ? "Explorer" : "Loaded",
                                        std::to_string(i % 2));
    });
    int torn = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string value = platform::ReadProfileValue(path, "Application", "Loaded", "?");
        torn += value != "0";
    }
    writer.join();
    EXPECT_EQ(torn, 0);
}
}  // namespace
