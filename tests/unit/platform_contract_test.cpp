// Registry, directory search and file tests: the same cases on both backends.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestEnv.h"
#include "platform/platform.h"

namespace {
using platform::RootKey;
const std::string kKey = "Software\\QuorvelTest\\Contract";

class RegistryContract : public ::testing::Test {
protected:
    void SetUp() override { testenv::DeleteRegTree(RootKey::CurrentUser, "Software\\QuorvelTest"); }
    void TearDown() override { testenv::DeleteRegTree(RootKey::CurrentUser, "Software\\QuorvelTest"); }
};

TEST_F(RegistryContract, StringTypesAreTakenAsStoredUpToTheirFirstNul) {
    testenv::SetRegValue(RootKey::CurrentUser, kKey, "Plain", platform::RegSz, "C:\\Fav");
    testenv::SetRegValue(RootKey::CurrentUser, kKey, "Expand", platform::RegExpandSz, "%QUORVEL_NEVER_SET%\\Fav");
    testenv::SetRegValue(RootKey::CurrentUser, kKey, "Nul", platform::RegSz, std::string("a\0b", 3));
    testenv::SetRegValue(RootKey::CurrentUser, kKey, "Empty", platform::RegSz, "");
    platform::RegistryKey key;
    ASSERT_TRUE(platform::OpenKey(RootKey::CurrentUser, kKey, key));
    EXPECT_EQ(platform::ReadStringValue(key, "plain"), "C:\\Fav");
    EXPECT_EQ(platform::ReadStringValue(key, "Expand"), "%QUORVEL_NEVER_SET%\\Fav");  // no such variable
    EXPECT_EQ(platform::ReadStringValue(key, "Nul"), "a");
    EXPECT_EQ(platform::ReadStringValue(key, "Empty"), "");
    EXPECT_EQ(platform::ReadStringValue(key, "Missing"), "");
}

TEST_F(RegistryContract, OtherTypesRaise) {
    testenv::SetRegValue(RootKey::CurrentUser, kKey, "Number", platform::RegDword, std::string("\x01\0\0\0", 4));
    testenv::SetRegValue(RootKey::CurrentUser, kKey, "Bytes", platform::RegBinary, "xyz");
    platform::RegistryKey key;
    ASSERT_TRUE(platform::OpenKey(RootKey::CurrentUser, kKey, key));
    EXPECT_THROW(platform::ReadStringValue(key, "Number"), platform::ERegistryException);
    EXPECT_THROW(platform::ReadStringValue(key, "Bytes"), platform::ERegistryException);
}

TEST_F(RegistryContract, OnlyAFourByteDwordReadsAsANumber) {
    struct Case { const char* name; unsigned type; std::string data; bool read; std::uint32_t value; };
    const Case cases[] = {
        {"Zero", platform::RegDword, std::string("\0\0\0\0", 4), true, 0},
        {"Big", platform::RegDword, std::string("\x04\x03\x02\x81", 4), true, 0x81020304u},
        {"Short", platform::RegDword, std::string("\x01\0", 2), false, 0},
        {"Text", platform::RegSz, "1", false, 0},
        {"Bytes", platform::RegBinary, std::string("\x01\0\0\0", 4), false, 0},
    };
    for (const Case& c : cases) testenv::SetRegValue(RootKey::CurrentUser, kKey, c.name, c.type, c.data);
    platform::RegistryKey key;
    ASSERT_TRUE(platform::OpenKey(RootKey::CurrentUser, kKey, key));
    for (const Case& c : cases) {
        std::uint32_t value = 77;
        EXPECT_EQ(platform::ReadDwordValue(key, c.name, value), c.read) << c.name;
        EXPECT_EQ(value, c.read ? c.value : 77u) << c.name << ": left as it was when not read";
    }
    std::uint32_t value = 77;
    EXPECT_FALSE(platform::ReadDwordValue(key, "Missing", value));
    EXPECT_EQ(value, 77u);
}

TEST_F(RegistryContract, OpensWithoutCreatingAndListsSubkeys) {
    platform::RegistryKey key;
    EXPECT_FALSE(platform::OpenKey(RootKey::CurrentUser, kKey, key));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(platform::OpenKey(RootKey::CurrentUser, kKey, key));  // still not there
    testenv::CreateRegKey(RootKey::CurrentUser, kKey + "\\alice");
    testenv::CreateRegKey(RootKey::CurrentUser, kKey + "\\Bob");
    ASSERT_TRUE(platform::OpenKey(RootKey::CurrentUser, "software\\quorveltest\\CONTRACT", key));
    std::vector<std::string> names = platform::SubkeyNames(key);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "alice"}));
}

std::vector<std::string> Names(const std::string& pattern, std::uint32_t filter) {
    std::vector<std::string> names;
    for (const auto& e : platform::FindFiles(pattern, filter)) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SearchContract, PatternsIgnoreCaseAndTheFilterDropsUnadmittedAttributes) {
    const std::string dir = testenv::TempDir();
    testenv::WriteFile(testenv::Join(dir, "One.URL"), "");
    testenv::WriteFile(testenv::Join(dir, "two.url"), "");
    testenv::WriteFile(testenv::Join(dir, "three.txt"), "");
    testenv::MakeDir(testenv::Join(dir, "Folder"));
    testenv::WriteFile(testenv::Join(dir, ".dot"), "");
    testenv::SetHidden(testenv::Join(dir, ".dot"));
    const std::uint32_t dirs = platform::faReadOnly | platform::faHidden | platform::faSysFile | platform::faDirectory;
    EXPECT_EQ(Names(testenv::Join(dir, "*.url"), platform::faAnyFile), (std::vector<std::string>{"One.URL", "two.url"}));
    EXPECT_EQ(Names(testenv::Join(dir, "*.*"), dirs),
              (std::vector<std::string>{".", "..", ".dot", "Folder", "One.URL", "three.txt", "two.url"}));
    // Without the directory bit, directories are left out; without hidden, hidden entries.
    EXPECT_EQ(Names(testenv::Join(dir, "*.*"), platform::faReadOnly),
              (std::vector<std::string>{"One.URL", "three.txt", "two.url"}));
    EXPECT_EQ(Names(testenv::Join(dir, "*.*"), platform::faReadOnly | platform::faDirectory),
              (std::vector<std::string>{".", "..", "Folder", "One.URL", "three.txt", "two.url"}));
    std::uint32_t dotAttributes = 0, folderAttributes = 0;
    for (const auto& e : platform::FindFiles(testenv::Join(dir, "*.*"), dirs)) {
        if (e.name == ".dot") dotAttributes = e.attributes;
        if (e.name == "Folder") folderAttributes = e.attributes;
    }
    EXPECT_EQ(dotAttributes & (platform::faHidden | platform::faDirectory), platform::faHidden);
    EXPECT_TRUE(folderAttributes & platform::faDirectory);
    EXPECT_TRUE(platform::FindFiles(testenv::Join(dir, "missing\\*.*"), dirs).empty());
}

TEST(FileContract, FilesDirectoriesAndWholeReads) {
    const std::string dir = testenv::TempDir();
    const std::string file = testenv::Join(dir, "data.bin");
    testenv::WriteFile(file, std::string("a\0b\r\n", 5));
    EXPECT_TRUE(platform::FileExists(file));
    EXPECT_FALSE(platform::FileExists(dir));
    EXPECT_TRUE(platform::DirectoryExists(dir));
    EXPECT_FALSE(platform::DirectoryExists(file));
    EXPECT_FALSE(platform::DirectoryExists(""));
    std::string data;
    ASSERT_TRUE(platform::ReadWholeFile(file, data));
    EXPECT_EQ(data, std::string("a\0b\r\n", 5));
    // At most so many bytes: a file of just that many is read, a larger one refused.
    ASSERT_TRUE(platform::ReadWholeFile(file, data, 5));
    EXPECT_EQ(data.size(), 5u);
    EXPECT_FALSE(platform::ReadWholeFile(file, data, 4));
    EXPECT_FALSE(platform::ReadWholeFile(testenv::Join(dir, "none"), data));
    EXPECT_FALSE(platform::ReadWholeFile(dir, data));
    // Whole at every size about a read's first block, and empty.
    for (size_t size : {size_t{0}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{8192}, size_t{1} << 20}) {
        std::string text(size, 'x');
        for (size_t i = 0; i < size; i += 97) text[i] = static_cast<char>('a' + i % 26);
        testenv::WriteFile(file, text);
        ASSERT_TRUE(platform::ReadWholeFile(file, data)) << size;
        EXPECT_EQ(data, text) << size;
    }
    platform::InputFile in;
    EXPECT_THROW(in.Open(testenv::Join(dir, "none")), EInOutError);
    EXPECT_FALSE(platform::WindowsDirectory().empty());
}

// A file that opens and has a size but whose read fails: the loopback interface's speed,
// which the kernel refuses to give.
TEST(FileContract, AWholeReadThatFailsIsAFailure) {
    const std::string path = testenv::IsWine() ? "Z:\\sys\\class\\net\\lo\\speed" : "/sys/class/net/lo/speed";
    if (!platform::FileExists(path)) GTEST_SKIP() << path << " is absent here: no file whose read fails";
    std::string data;
    EXPECT_FALSE(platform::ReadWholeFile(path, data));
}

TEST(CollationContract, CaseIsIgnored) {
    EXPECT_EQ(platform::CompareTextLocale("Alpha", "aLPHA"), 0);
    EXPECT_LT(platform::CompareTextLocale("apple", "Banana"), 0);
    EXPECT_GT(platform::CompareTextLocale("b", "A"), 0);
    EXPECT_LT(platform::CompareTextLocale("ab", "abc"), 0);
}

// The sort key is what may be hashed in place of the comparison: the same key exactly where
// the comparison finds two texts equal, whatever the locale makes of case, ligatures and dashes.
TEST(CollationContract, SortKeysAreEqualWhereTheTextsCompareEqual) {
    const std::pair<const char*, const char*> pairs[] = {
        {"Alpha", "aLPHA"}, {"C:\\Users\\Ann\\Profiles", "c:\\USERS\\ann\\profiles"}, {"ab", "abc"}, {"a\\b", "a/b"},
        {"a-b", "ab"}, {"co-op", "coop"}, {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"}, {"\xC3\xA6", "ae"},
        {"\xC3\x9F", "ss"}, {"x\xC2\xA0y", "x y"}, {"", ""}, {"", "a"},
    };
    for (const auto& [a, b] : pairs) {
        const bool equal = platform::CompareTextLocale(a, b) == 0;
        EXPECT_EQ(platform::SortKeyLocale(a) == platform::SortKeyLocale(b), equal) << a << " / " << b;
    }
    EXPECT_EQ(platform::SortKeyLocale("Alpha"), platform::SortKeyLocale("aLPHA"));
    EXPECT_NE(platform::SortKeyLocale("ab"), platform::SortKeyLocale("abc"));
}
}  // namespace
