// The hot key's written form: what the settings file may say, and what the menu shows.
#include <gtest/gtest.h>

#include <optional>

#include "framework/HotKeyText.h"

namespace {
using platform::HotKey;
// Modifiers are bits joined with |, so the order in which they were typed is not kept in the key.
constexpr unsigned kCtrl = platform::ModControl, kAlt = platform::ModAlt, kShift = platform::ModShift,
                   kWin = platform::ModWin;

struct ParseCase {
    const char* text;
    // Empty when the text must be refused; 'shown' is then not compared.
    std::optional<HotKey> key;
    const char* shown;  // HotKeyText of the key read
};
class HotKeyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HotKeyParse, ReadsTheKeyAndWritesItBack) {
    const ParseCase& c = GetParam();
    const std::optional<HotKey> key = ParseHotKey(c.text);
    // Stops the test on a mismatch, since both optionals are dereferenced below.
    ASSERT_EQ(key.has_value(), c.key.has_value()) << c.text;
    if (!key) return;
    EXPECT_EQ(key->modifiers, c.key->modifiers) << c.text;
    EXPECT_EQ(key->key, c.key->key) << c.text;
    // Compares with the normal spelling rather than the text read: "ctrl+alt+b" comes back as
    // "Ctrl+Alt+B".
    EXPECT_EQ(HotKeyText(*key), c.shown) << c.text;
}

// The written order is Ctrl, Alt, Shift, Win, then the key, so "Win+Shift+Alt+Ctrl+7" comes back
// as "Ctrl+Alt+Shift+Win+7". Function keys count up from VkF1, which makes F10 VkF1 + 9; they run
// from F1 to F24 without leading zeros and, as "f24" shows, may stand without a modifier. Letters
// and Space may not. A modifier may come once, and the key must be last.
INSTANTIATE_TEST_SUITE_P(Texts, HotKeyParse, ::testing::Values(
    // The default and its spellings: case, blanks, order.
    ParseCase{"Ctrl+Alt+B", HotKey{kCtrl | kAlt, 'B'}, "Ctrl+Alt+B"},
    ParseCase{"ctrl+alt+b", HotKey{kCtrl | kAlt, 'B'}, "Ctrl+Alt+B"},
    ParseCase{"  CTRL + Alt +  b ", HotKey{kCtrl | kAlt, 'B'}, "Ctrl+Alt+B"},
    ParseCase{"Alt+Ctrl+B", HotKey{kCtrl | kAlt, 'B'}, "Ctrl+Alt+B"},
    ParseCase{"Win+Shift+Alt+Ctrl+7", HotKey{kCtrl | kAlt | kShift | kWin, '7'}, "Ctrl+Alt+Shift+Win+7"},
    // The other keys.
    ParseCase{"Win+Space", HotKey{kWin, platform::VkSpace}, "Win+Space"},
    ParseCase{"ctrl+SPACE", HotKey{kCtrl, platform::VkSpace}, "Ctrl+Space"},
    ParseCase{"Shift+F1", HotKey{kShift, platform::VkF1}, "Shift+F1"},
    ParseCase{"f24", HotKey{0, platform::VkF24}, "F24"},
    ParseCase{"Alt+F10", HotKey{kAlt, platform::VkF1 + 9}, "Alt+F10"},
    // Empty and junk.
    ParseCase{"", std::nullopt, ""},
    ParseCase{"   ", std::nullopt, ""},
    ParseCase{"Ctrl+Alt+", std::nullopt, ""},
    ParseCase{"+B", std::nullopt, ""},
    ParseCase{"Ctrl++B", std::nullopt, ""},
    ParseCase{"Ctrl+Alt", std::nullopt, ""},
    ParseCase{"Ctrl+Ctrl+B", std::nullopt, ""},
    ParseCase{"Ctrl+B+Alt", std::nullopt, ""},
    ParseCase{"Ctrl+AB", std::nullopt, ""},
    ParseCase{"Control+B", std::nullopt, ""},
    ParseCase{"Ctrl+Alt+\xC3\xA9", std::nullopt, ""},
    ParseCase{"Ctrl+F0", std::nullopt, ""},
    ParseCase{"Ctrl+F25", std::nullopt, ""},
    ParseCase{"Ctrl+F01", std::nullopt, ""},
    ParseCase{"Ctrl+F1x", std::nullopt, ""},
    ParseCase{"Ctrl+Alt+Tab", std::nullopt, ""},
    ParseCase{"Ctrl Alt B", std::nullopt, ""},
    // A typing key needs more than Shift.
    ParseCase{"B", std::nullopt, ""},
    ParseCase{"Shift+B", std::nullopt, ""},
    ParseCase{"Space", std::nullopt, ""}));
}  // namespace
