// Reading and writing hot keys as text.
#include "framework/HotKeyText.h"

#include "platform/ascii.h"

namespace {
struct TModifierName {
    const char* name;
    unsigned flag;
};
// In the order the menu shows them.
constexpr TModifierName kModifiers[] = {{"Ctrl", platform::ModControl},
                                        {"Alt", platform::ModAlt},
                                        {"Shift", platform::ModShift},
                                        {"Win", platform::ModWin}};

std::optional<unsigned> KeyOf(std::string_view part) {
    if (part.size() == 1) {
        const char c = ascii::Upper(part[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<unsigned>(c);
        return std::nullopt;
    }
    if (ascii::EqualNoCase(part, "Space")) return platform::VkSpace;
    if (part.size() > 1 && ascii::Upper(part[0]) == 'F' && part.size() <= 3) {
        unsigned n = 0;
        for (char c : part.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + static_cast<unsigned>(c - '0');
        }
        if (part[1] != '0' && n >= 1 && n <= 24) return platform::VkF1 + n - 1;
    }
    return std::nullopt;
}
}  // namespace

std::optional<platform::HotKey> ParseHotKey(std::string_view text) {
    platform::HotKey key;
    for (;;) {
        const std::size_t plus = text.find('+');
        const std::string_view part = ascii::TrimBlanks(text.substr(0, plus));
        if (plus == std::string_view::npos) {
            const std::optional<unsigned> vk = KeyOf(part);
            if (!vk) return std::nullopt;
            key.key = *vk;
            break;
        }
        unsigned flag = 0;
        for (const TModifierName& m : kModifiers)
            if (ascii::EqualNoCase(part, m.name)) flag = m.flag;
        if (flag == 0 || (key.modifiers & flag)) return std::nullopt;
        key.modifiers |= flag;
        text.remove_prefix(plus + 1);
    }
    const bool typing = key.key < platform::VkF1 || key.key > platform::VkF24;
    if (typing && (key.modifiers & ~unsigned{platform::ModShift}) == 0) return std::nullopt;
    return key;
}

std::string HotKeyText(platform::HotKey key) {
    std::string text;
    for (const TModifierName& m : kModifiers)
        if (key.modifiers & m.flag) text += std::string(m.name) + "+";
    if (key.key == platform::VkSpace) return text + "Space";
    if (key.key >= platform::VkF1 && key.key <= platform::VkF24)
        return text + "F" + std::to_string(key.key - platform::VkF1 + 1);
    return text + static_cast<char>(key.key);
}
