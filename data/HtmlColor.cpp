/*
 * Turns a colour text into a Color by way of one 32-bit number holding red, green, blue and alpha
 * from the top byte down. A text starting with a hash is read as hex digits, any other is looked
 * up in the name table, and both paths end in FromRgba. A text that fits neither gives no colour.
 */
#include "data/HtmlColor.h"

#include <cctype>
#include <cstdint>
#include <string_view>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Names must be lower case here, because TryParse lowers the input before it compares.
constexpr NamedColor Names[] = {
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
};

Color FromRgba(uint32_t rgba) {
    return Color32(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                   static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba))
        .ToColor();
}
}  // namespace

std::optional<Color> HtmlColor::TryParse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower;
        // The cast to unsigned char matters, as tolower is undefined for negative values other
        // than EOF.
        for (const char c : text)
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        for (const auto& named : Names) {
            if (named.name == lower) return FromRgba(named.rgba);
        }
        return std::nullopt;
    }
    const std::string_view hex = std::string_view(text).substr(1);
    // Checking every digit first means HexDigit cannot return -1 below; a lone hash passes this
    // loop and is refused by its length.
    for (const char c : hex) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    uint32_t rgba = 0;
    switch (hex.size()) {
        case 3:
        case 4:
            // Short forms double each digit: #0C0 is #00CC00.
            for (const char c : hex) rgba = (rgba << 8) | static_cast<uint32_t>(HexDigit(c) * 17);
            // Without an alpha digit the colour is opaque, so #0C0 ends as 0x00CC00FF.
            if (hex.size() == 3) rgba = (rgba << 8) | 0xFF;
            break;
        case 6:
        case 8:
            for (const char c : hex) rgba = (rgba << 4) | static_cast<uint32_t>(HexDigit(c));
            if (hex.size() == 6) rgba = (rgba << 8) | 0xFF;
            break;
        default:
            return std::nullopt;
    }
    return FromRgba(rgba);
}

// A faulty text and a valid "#0000" give the same result; use TryParse to tell them apart.
Color HtmlColor::ParseOrClear(const std::string& text) {
    return TryParse(text).value_or(Color::clear());
}
