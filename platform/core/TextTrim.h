#pragma once
#include <string_view>

// The text without the ASCII white space (space, tab, line breaks, form feed, vertical tab) at its
// two ends; a view into the same characters.
constexpr std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
