// The portable hot keys a test presses: held keys, keys of other programs, the end of a registration.
#include <gtest/gtest.h>

#include "platform/hotkey.h"
#include "platform/portable/hotkey_substitute.h"
#include "platform/portable/portable.h"

namespace {
namespace pp = platform::portable;
const platform::HotKey kKey{platform::ModControl | platform::ModAlt, 'B'};

TEST(PortableHotKey, PressReachesTheRegistrationUntilItEnds) {
    pp::Reset();
    int presses = 0;
    platform::WindowRef r = platform::RegisterGlobalHotKey(kKey, [&] { ++presses; });
    ASSERT_NE(r, 0u);
    EXPECT_EQ(platform::RegisterGlobalHotKey(kKey, [] {}), 0u) << "one holder per key";
    EXPECT_TRUE(pp::PressHotKey(kKey));
    EXPECT_FALSE(pp::PressHotKey({platform::ModControl, 'B'}));
    EXPECT_EQ(presses, 1);
    platform::UnregisterGlobalHotKey(r);
    EXPECT_FALSE(pp::PressHotKey(kKey));
    EXPECT_EQ(presses, 1);
    platform::UnregisterGlobalHotKey(0);
}

TEST(PortableHotKey, AKeyAnotherProgramHoldsIsRefused) {
    pp::Reset();
    pp::TakeHotKey(kKey);
    EXPECT_EQ(platform::RegisterGlobalHotKey(kKey, [] {}), 0u);
    EXPECT_FALSE(pp::HotKeyRegistered(kKey));
    pp::Reset();
    platform::WindowRef r = platform::RegisterGlobalHotKey(kKey, [] {});
    EXPECT_NE(r, 0u);
    platform::UnregisterGlobalHotKey(r);
}
}  // namespace
