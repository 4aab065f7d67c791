// The find window's colour scheme: the choice of mode and the colours of each.
#include "framework/ColorScheme.h"

#include "platform/registry.h"
#include "platform/system.h"

TColorMode ChooseColorMode(std::optional<std::uint32_t> appsUseLightTheme, bool highContrast) {
    if (highContrast) return TColorMode::HighContrast;
    return appsUseLightTheme == 0u ? TColorMode::Dark : TColorMode::Light;
}

TColorMode ReadColorMode() {
    std::optional<std::uint32_t> light;
    platform::RegistryKey key;
    std::uint32_t value = 0;
    if (platform::OpenKey(platform::RootKey::CurrentUser,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", key) &&
        platform::ReadDwordValue(key, "AppsUseLightTheme", value))
        light = value;
    return ChooseColorMode(light, platform::HighContrast());
}

TFindColors FindColors(TColorMode mode, const TSystemColors& system) {
    if (mode != TColorMode::Dark)
        return {system.face,     system.window,    system.windowText, system.window, system.windowText,
                system.grayText, system.highlight, system.highlightText, true,       false};
    // Windows 11's dark window and control surfaces, primary and secondary text, and its
    // default accent: white on the rows is 14:1, the grey 5.2:1, white on the accent 4.5:1.
    const TColor window = RGBColor(0x20, 0x20, 0x20), surface = RGBColor(0x2b, 0x2b, 0x2b);
    const TColor text = RGBColor(0xff, 0xff, 0xff), secondary = RGBColor(0x9d, 0x9d, 0x9d);
    return {window, surface, text, surface, text, secondary, RGBColor(0x00, 0x78, 0xd4), text, false, true};
}
