// The registry's two views and the expansion of REG_EXPAND_SZ values: the same cases on both
// backends (under Wine, in the prefix's own registry).
#include <gtest/gtest.h>

#include <string_view>

#include "TestEnv.h"
#include "platform/platform.h"

namespace {
using platform::RegistryView;
using platform::RootKey;
using namespace std::string_view_literals;
const std::string kMachineKey = "Software\\QuorvelTest\\Views";
const std::string kUserKey = "Software\\QuorvelTest\\Views";

class RegistryViews : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        for (RegistryView view : {RegistryView::Default, RegistryView::Bits64}) {
            testenv::DeleteRegTree(RootKey::LocalMachine, "Software\\QuorvelTest", view);
            testenv::DeleteRegTree(RootKey::CurrentUser, "Software\\QuorvelTest", view);
        }
    }
};

TEST_F(RegistryViews, AMachineKeyOfTheSixtyFourBitViewOpensThereOnly) {
    testenv::SetRegString(RootKey::LocalMachine, kMachineKey, "Path", "C:\\x64\\app.exe", RegistryView::Bits64);
    EXPECT_EQ(testenv::ReadRegString(RootKey::LocalMachine, kMachineKey, "Path", RegistryView::Bits64),
              "C:\\x64\\app.exe");
    if (!testenv::HasTwoRegistryViews()) GTEST_SKIP() << "a 32-bit system: both views are one registry";
    platform::RegistryKey key;
    EXPECT_FALSE(platform::OpenKey(RootKey::LocalMachine, kMachineKey, key));
    // And the other way round; HKLM\Software itself lists what each view has.
    testenv::SetRegString(RootKey::LocalMachine, kMachineKey, "Path", "C:\\x86\\app.exe");
    EXPECT_EQ(testenv::ReadRegString(RootKey::LocalMachine, kMachineKey, "Path"), "C:\\x86\\app.exe");
    EXPECT_EQ(testenv::ReadRegString(RootKey::LocalMachine, kMachineKey, "Path", RegistryView::Bits64),
              "C:\\x64\\app.exe");
}

TEST_F(RegistryViews, TheUsersKeysAreOneInBothViews) {
    testenv::SetRegString(RootKey::CurrentUser, kUserKey, "Path", "C:\\app.exe");
    EXPECT_EQ(testenv::ReadRegString(RootKey::CurrentUser, kUserKey, "Path", RegistryView::Bits64), "C:\\app.exe");
    platform::RegistryKey key;
    ASSERT_TRUE(platform::OpenKey(RootKey::CurrentUser, "Software\\QuorvelTest", key, RegistryView::Bits64));
    EXPECT_EQ(platform::SubkeyNames(key), std::vector<std::string>{"Views"});
}

struct ExpandCase {
    const char* name;
    unsigned type;
    std::string_view stored;
    const char* read;  // with $ for the variable's value
};
class Expansion : public RegistryViews, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(Expansion, OfExpandableStringsOnly) {
    const std::string value = testenv::TempDir();
    testenv::SetEnvironmentValue("QUORVEL_TEST_HOME", value);
    testenv::SetRegValue(RootKey::CurrentUser, kUserKey, "Value", GetParam().type, std::string(GetParam().stored));
    std::string expected = GetParam().read;
    for (size_t at; (at = expected.find('$')) != std::string::npos;) expected.replace(at, 1, value);
    EXPECT_EQ(testenv::ReadRegString(RootKey::CurrentUser, kUserKey, "Value"), expected);
    testenv::SetEnvironmentValue("QUORVEL_TEST_HOME", "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Expansion,
    ::testing::Values(ExpandCase{"Variable", platform::RegExpandSz, "%QUORVEL_TEST_HOME%\\Fav", "$\\Fav"},
                      ExpandCase{"AnyLetterCase", platform::RegExpandSz, "%quorvel_test_home%", "$"},
                      ExpandCase{"Twice", platform::RegExpandSz, "%QUORVEL_TEST_HOME%;%QUORVEL_TEST_HOME%", "$;$"},
                      ExpandCase{"NotSetStays", platform::RegExpandSz, "%QUORVEL_NEVER_SET%\\Fav", "%QUORVEL_NEVER_SET%\\Fav"},
                      // A name that is not set keeps its closing sign: it opens no name.
                      ExpandCase{"AfterOneNotSet", platform::RegExpandSz, "%QUORVEL_NEVER_SET%QUORVEL_TEST_HOME%",
                                 "%QUORVEL_NEVER_SET%QUORVEL_TEST_HOME%"},
                      ExpandCase{"NextToOneNotSet", platform::RegExpandSz, "%QUORVEL_NEVER_SET%%QUORVEL_TEST_HOME%",
                                 "%QUORVEL_NEVER_SET%$"},
                      ExpandCase{"LoneSign", platform::RegExpandSz, "50% of %QUORVEL_TEST_HOME", "50% of %QUORVEL_TEST_HOME"},
                      ExpandCase{"UpToTheFirstNul", platform::RegExpandSz, "%QUORVEL_TEST_HOME%\0%QUORVEL_TEST_HOME%"sv, "$"},
                      ExpandCase{"PlainStringAsStored", platform::RegSz, "%QUORVEL_TEST_HOME%", "%QUORVEL_TEST_HOME%"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
