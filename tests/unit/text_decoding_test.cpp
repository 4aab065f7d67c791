// A file's encoding decided from all its bytes, its text in the process's code page, the
// code-page service of each backend, and cuts at character boundaries.
#include <gtest/gtest.h>

#include <string>

#include "TestEnv.h"
#include "bookmarks/TextDecoding.h"
#include "platform/Characters.h"
#include "platform/codepage.h"

namespace {
const char kCodePageKey[] = "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage";

TEST(TextDecoding, ValidUtf8IsUtf8AndAnythingElseLegacy) {
    struct Case { std::string bytes; TextEncoding encoding; } cases[] = {
        {"", TextEncoding::Utf8},
        {"plain ASCII, long enough for the eight-byte steps", TextEncoding::Utf8},
        {"Caf\xC3\xA9 \xCE\xB1\xCE\xB2 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"\xEF\xBB\xBF" "Caf\xC3\xA9", TextEncoding::Utf8},  // a byte-order mark
        {std::string("nul\0bytes", 9), TextEncoding::Utf8},
        {"Caf\xE9", TextEncoding::Legacy},                     // Windows-1252
        {"Caf\xC3", TextEncoding::Legacy},                     // cut at the end
        {"\xC3\xA9 fine for the first line\r\n\xE9", TextEncoding::Legacy},  // decided per file
        {"\xC0\xAF", TextEncoding::Legacy},                    // overlong "/"
        {"\xE0\x80\xAF", TextEncoding::Legacy},                // overlong, three bytes
        {"\xED\xA0\x80", TextEncoding::Legacy},                // a surrogate
        {"\xF4\x90\x80\x80", TextEncoding::Legacy},            // above U+10FFFF
        {"\xF5\x80\x80\x80", TextEncoding::Legacy},
        {"\x80", TextEncoding::Legacy},                        // a lone continuation byte
        {"\xE4\xB8" "x", TextEncoding::Legacy},
        {"\xEF\xBB\xBF\xE9", TextEncoding::Legacy},            // a mark, then 1252
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectTextEncoding(c.bytes), c.encoding) << testing::PrintToString(c.bytes);
}

// The ASCII runs are taken by the word: a byte above 127 is found at every place of a text of
// every length, at the start of a word, inside it and in the few bytes after the last whole one.
TEST(TextDecoding, AByteAbove127IsFoundWhereverItLies) {
    for (size_t size = 1; size <= 40; ++size) {
        EXPECT_TRUE(IsAscii(std::string(size, 'x'))) << size;
        for (size_t at = 0; at < size; ++at) {
            std::string text(size, 'x');
            text[at] = '\xE9';
            EXPECT_FALSE(IsAscii(text)) << size << " " << at;
            EXPECT_EQ(DetectTextEncoding(text), TextEncoding::Legacy) << size << " " << at;
            text.replace(at, 1, "\xC3\xA9");  // the same character in UTF-8
            EXPECT_EQ(DetectTextEncoding(text), TextEncoding::Utf8) << size << " " << at;
        }
    }
}

// Sets the machine's own code page value for the test, and puts it back after.
class TextInProcessCodePage : public testing::Test {
protected:
    void SetUp() override { original = testenv::ReadRegString(platform::RootKey::LocalMachine, kCodePageKey, "ACP"); }
    void TearDown() override {
        if (original.empty()) testenv::DeleteRegValue(platform::RootKey::LocalMachine, kCodePageKey, "ACP");
        else SetAcp(original);
    }
    static void SetAcp(const std::string& value) {
        testenv::SetRegString(platform::RootKey::LocalMachine, kCodePageKey, "ACP", value);
    }
    std::string original;
};

TEST_F(TextInProcessCodePage, LegacyTextComesFromTheMachinesCodePage) {
    // The process speaks UTF-8: natively always, under Wine through the manifest.
    ASSERT_EQ(platform::ProcessCodePage(), platform::kUtf8CodePage);
    EXPECT_EQ(ToProcessText("Caf\xC3\xA9", TextEncoding::Utf8), "Caf\xC3\xA9");
    EXPECT_EQ(ToProcessText("\xEF\xBB\xBF" "Caf\xC3\xA9", TextEncoding::Utf8), "Caf\xC3\xA9");
    EXPECT_EQ(ToProcessText("Caf\xE9 \x80 \x93x\x94", TextEncoding::Legacy),
              "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
    // The legacy code page is the registry's; 1252 when the value is missing or no number.
    for (const char* acp : {"1252", "", "abc"}) {
        SetAcp(acp);
        EXPECT_EQ(platform::LegacyCodePage(), platform::kWesternCodePage) << acp;
    }
    testenv::DeleteRegValue(platform::RootKey::LocalMachine, kCodePageKey, "ACP");
    EXPECT_EQ(platform::LegacyCodePage(), platform::kWesternCodePage);
    if (testenv::IsWine()) {
        // A Greek machine: its legacy files are Windows-1253.
        SetAcp("1253");
        EXPECT_EQ(platform::LegacyCodePage(), 1253u);
        EXPECT_EQ(ToProcessText("\xE1\xE2\xE3", TextEncoding::Legacy), "\xCE\xB1\xCE\xB2\xCE\xB3");
    }
}

TEST(CodePage, ConvertsBetweenUtf8AndWindows1252LikeWindows) {
    using platform::ConvertCodePage;
    const unsigned utf8 = platform::kUtf8CodePage, western = platform::kWesternCodePage;
    std::string all1252;
    for (int c = 1; c < 256; ++c) all1252 += static_cast<char>(c);
    // Every byte of 1252 survives the way there and back.
    EXPECT_EQ(ConvertCodePage(ConvertCodePage(all1252, western, utf8), utf8, western), all1252);
    EXPECT_EQ(ConvertCodePage("\x80\x8A\x9F\xA0\xFF", western, utf8),
              "\xE2\x82\xAC\xC5\xA0\xC5\xB8\xC2\xA0\xC3\xBF");
    // A character that 1252 lacks is "?", never a look-alike: Greek, Chinese, an a with macron;
    // an emoji, two UTF-16 halves for Windows, is two.
    EXPECT_EQ(ConvertCodePage("\xCE\xB1|\xE4\xB8\xAD|\xC4\x81|\xF0\x9F\x98\x80|\xC3\xA9", utf8, western),
              "?|?|?|??|\xE9");
    EXPECT_EQ(ConvertCodePage("same", western, western), "same");
    EXPECT_EQ(ConvertCodePage("", western, utf8), "");
}

TEST(Characters, CutsFallBetweenCharacters) {
    using characters::CutToBytes;
    const std::string han = "\xE4\xB8\xAD";  // 3 bytes
    std::string tip;
    for (int i = 0; i < 30; ++i) tip += han;  // 90 bytes
    EXPECT_EQ(CutToBytes(tip, 63), tip.substr(0, 63));  // 21 whole characters
    EXPECT_EQ(CutToBytes("a" + tip, 63), "a" + tip.substr(0, 60));  // 20: the 21st would be cut
    EXPECT_EQ(CutToBytes("ab\xF0\x9F\x98\x80", 5), "ab");
    EXPECT_EQ(CutToBytes("abc", 63), "abc");
    EXPECT_EQ(characters::HeadBytes("\xCE\xB1\xCE\xB2x", 2), 4u);
    EXPECT_EQ(characters::TailBytes("x\xCE\xB1\xF0\x9F\x98\x80", 2), 6u);
    EXPECT_EQ(characters::TailBytes("ab", 5), 2u);
}

// Text that is not UTF-8 (a store may hold any bytes): a continuation byte that no lead byte
// claims is a character of its own, so a run of them is counted and cut like any text.
TEST(Characters, StrayContinuationBytesCountOneEach) {
    using characters::HeadBytes;
    using characters::TailBytes;
    const std::string stray(60, '\x80');
    EXPECT_EQ(HeadBytes(stray, 21), 21u);
    EXPECT_EQ(TailBytes(stray, 21), 21u);
    // A lead byte claims no more than its length: the two after a 2-byte sequence are strays.
    EXPECT_EQ(HeadBytes("\xCE\xB1\x80\x80" + std::string(44, 'x'), 3), 4u);
    EXPECT_EQ(TailBytes(std::string(44, 'x') + "\xE4\xB8\xAD\x80", 2), 4u);
    // Strays at the start, and a stray after a full 4-byte sequence, count one each.
    EXPECT_EQ(HeadBytes("\x80\x80\xF0\x9F\x98\x80\x80" + std::string(44, 'x'), 4), 7u);
    EXPECT_EQ(HeadBytes("\x80\x80\xF0\x9F\x98\x80\x80" + std::string(44, 'x'), 3), 6u);
}
}  // namespace
