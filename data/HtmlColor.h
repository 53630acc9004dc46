#pragma once
#include <optional>
#include <string>

#include "platform/core/Math.h"

// HTML colour texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the common colour names
// ("red", "teal", ...), case-insensitive.
class HtmlColor {
public:
    static std::optional<Color> TryParse(const std::string& text);
    // The colour, or (0, 0, 0, 0) when the text is not a colour.
    static Color ParseOrClear(const std::string& text);
};
