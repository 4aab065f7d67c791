// The find window's colour scheme: which mode the user's settings give, read from the registry
// as the program reads it, and the colours of each mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "TestEnv.h"
#include "framework/ColorScheme.h"

namespace {
using platform::RootKey;
const std::string kPersonalize = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

TEST(ColorMode, DarkOnlyForAZeroSettingHighContrastAboveAll) {
    struct Case { std::optional<std::uint32_t> light; bool highContrast; TColorMode mode; };
    const Case cases[] = {
        {std::nullopt, false, TColorMode::Light},
        {1u, false, TColorMode::Light},
        {0u, false, TColorMode::Dark},
        {2u, false, TColorMode::Light},
        {0xFFFFFFFFu, false, TColorMode::Light},
        {0u, true, TColorMode::HighContrast},
        {1u, true, TColorMode::HighContrast},
        {std::nullopt, true, TColorMode::HighContrast},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseColorMode(c.light, c.highContrast), c.mode)
            << (c.light ? std::to_string(*c.light) : "missing") << (c.highContrast ? ", high contrast" : "");
}

// On the real registry under Wine, the in-memory one natively.
struct ColorModeFromRegistry : ::testing::Test {
    void SetUp() override { testenv::DeleteRegValue(RootKey::CurrentUser, kPersonalize, "AppsUseLightTheme"); }
    void TearDown() override { testenv::DeleteRegValue(RootKey::CurrentUser, kPersonalize, "AppsUseLightTheme"); }
};

TEST_F(ColorModeFromRegistry, AMissingOrOddValueIsLight) {
    EXPECT_EQ(ReadColorMode(), TColorMode::Light) << "no value";
    struct Case { unsigned type; std::string data; TColorMode mode; };
    const Case cases[] = {
        {platform::RegDword, std::string("\0\0\0\0", 4), TColorMode::Dark},
        {platform::RegDword, std::string("\1\0\0\0", 4), TColorMode::Light},
        {platform::RegDword, std::string("\0\1\0\0", 4), TColorMode::Light},  // 256, not 0
        {platform::RegSz, "0", TColorMode::Light},
        {platform::RegBinary, std::string("\0\0\0\0", 4), TColorMode::Light},
        {platform::RegDword, std::string("\0\0", 2), TColorMode::Light},  // too short to be a number
    };
    for (const Case& c : cases) {
        testenv::SetRegValue(RootKey::CurrentUser, kPersonalize, "AppsUseLightTheme", c.type, c.data);
        EXPECT_EQ(ReadColorMode(), c.mode) << "type " << c.type << ", " << c.data.size() << " bytes";
    }
}

// WCAG's contrast ratio of two colours, 1 to 21.
double Contrast(TColor a, TColor b) {
    auto luminance = [](TColor c) {
        double sum = 0;
        const double weight[] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            const double v = ((c >> (8 * i)) & 0xFF) / 255.0;
            sum += weight[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(FindColors, LightAndHighContrastAreTheSystemsColoursWithEdges) {
    // Each system colour different, so that a role given the wrong one shows.
    const TSystemColors system{1, 2, 3, 4, 5, 6};
    for (TColorMode mode : {TColorMode::Light, TColorMode::HighContrast}) {
        const TFindColors c = FindColors(mode, system);
        EXPECT_EQ(c.background, system.face);
        EXPECT_EQ(c.edit, system.window);
        EXPECT_EQ(c.editText, system.windowText);
        EXPECT_EQ(c.rows, system.window);
        EXPECT_EQ(c.text, system.windowText);
        EXPECT_EQ(c.hint, system.grayText);
        EXPECT_EQ(c.selection, system.highlight);
        EXPECT_EQ(c.selectionText, system.highlightText);
        EXPECT_TRUE(c.edges);
        EXPECT_FALSE(c.darkTitleBar);
    }
}

TEST(FindColors, DarkIsTheSystemsDarkSurfacesWithReadableText) {
    const TFindColors c = FindColors(TColorMode::Dark, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(c.background, RGBColor(0x20, 0x20, 0x20));
    EXPECT_EQ(c.rows, RGBColor(0x2b, 0x2b, 0x2b));
    EXPECT_EQ(c.edit, RGBColor(0x2b, 0x2b, 0x2b));
    EXPECT_EQ(c.selection, RGBColor(0x00, 0x78, 0xd4));
    EXPECT_TRUE(c.darkTitleBar);
    EXPECT_FALSE(c.edges);
    // Every text on the surface it is drawn on: at least WCAG's 4.5:1 for normal text.
    struct Pair { const char* what; TColor text, surface; };
    const Pair pairs[] = {{"caption", c.text, c.rows},
                          {"hint, folder and host", c.hint, c.rows},
                          {"query", c.editText, c.edit},
                          {"selected row", c.selectionText, c.selection}};
    for (const Pair& p : pairs) EXPECT_GE(Contrast(p.text, p.surface), 4.5) << p.what;
    // And the surfaces tell apart from the window around them.
    EXPECT_NE(c.rows, c.background);
}
}  // namespace
