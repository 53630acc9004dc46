#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Reads a chart text into a JSON tree in which every number is kept as the text it was written as
// (a JSON string), so that chart times are converted from their decimal text straight to single
// precision, as the chart converter meant them, instead of passing through a double first.
class SongJsonDocument {
public:
    // Throws SongParseError ("invalid JSON: ...") when the text is not valid JSON.
    static nlohmann::json Parse(const std::string& text);

    // A chart number: a JSON number (kept as its text) or a string holding a decimal number.
    // Returns false when the text is not a decimal number or lies outside the float range.
    static bool ParseFloat(const std::string& text, float& value);
    // Whether the text (blanks around it allowed) is a plain decimal number such as "-1.5e3".
    static bool IsDecimal(const std::string& text);
    // A decimal integer, optionally surrounded by blanks; false when it does not fit 32 bits.
    static bool ParseInt(const std::string& text, int& value);
};
