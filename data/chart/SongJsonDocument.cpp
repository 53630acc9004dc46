/*
 * Parses chart JSON into a tree whose numbers are strings, and converts such strings to float or
 * int on request. Parse checks the nesting depth, then lets the SAX parser drive TextNumberBuilder
 * and returns the root it has built. ParseFloat and ParseInt trim their text, require it to be
 * consumed to the last character and write their output only on success.
 */
#include "data/chart/SongJsonDocument.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "data/chart/SongParseError.h"
#include "platform/core/TextTrim.h"
#include "platform/storage/JsonDepth.h"

using nlohmann::json;

namespace {

// Builds the tree from parser events; numbers become strings of their source text.
class TextNumberBuilder : public nlohmann::json_sax<json> {
public:
    json root;
    std::string error;

    bool null() override { return Put(json(nullptr)); }
    bool boolean(bool value) override { return Put(json(value)); }
    bool number_integer(number_integer_t value) override { return Put(json(std::to_string(value))); }
    bool number_unsigned(number_unsigned_t value) override { return Put(json(std::to_string(value))); }
    // The float event is the one that carries the source text, so 0.10 stays "0.10". Integers too
    // large for 64 bits arrive here as well and keep all their digits.
    bool number_float(number_float_t, const string_t& text) override { return Put(json(text)); }
    bool string(string_t& value) override { return Put(json(std::move(value))); }
    bool binary(binary_t& value) override { return Put(json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool key(string_t& value) override {
        pendingKey = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; keep position and reason.
        if (!error.empty() && error.front() == '[') {
            if (const auto end = error.find("] "); end != std::string::npos) error.erase(0, end + 2);
        }
        // Returning false makes sax_parse stop and fail, which Parse turns into a SongParseError.
        return false;
    }

private:
    // The path from the root to the container being filled, innermost last. The pointers stay
    // valid because a parent receives no new element until its open child has been closed and
    // popped.
    std::vector<json*> open;
    // One key is enough: a value follows its key directly, and a nested object has already been
    // placed under the outer key before its own keys arrive.
    std::string pendingKey;

    // Places a value in the innermost open container (or as the root) and returns where it went.
    json* Place(json&& value) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // A repeated key finds the existing slot and overwrites it, so the last value wins.
        json& slot = parent[pendingKey];
        slot = std::move(value);
        return &slot;
    }
    bool Put(json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(json&& container) {
        // The container is placed empty and then filled through the stored pointer, so it never
        // has to be moved into its parent afterwards.
        open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Plain decimal notation only: [sign] digits [. digits] [e [sign] digits], at least one mantissa
// digit. Rules out the "inf", "nan" and hexadecimal forms that from_chars would otherwise accept.
bool IsDecimalText(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" fail.
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

// The power of ten of a well-formed decimal's leading digit (12.5 -> 1, 0.03 -> -2), with the
// exponent saturated so that it cannot overflow; only its sign matters to the caller.
long DecimalExponent(std::string_view text) {
    // front() needs a non-empty text, which the caller's IsDecimalText check ensures.
    size_t i = (text.front() == '-' || text.front() == '+') ? 1 : 0;
    long integerDigits = 0;  // counted from the first non-zero digit
    long fractionZeros = 0;  // zeros after the point before the first non-zero digit
    bool inFraction = false;
    bool seenNonZero = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.') {
            inFraction = true;
        } else if (!inFraction) {
            seenNonZero = seenNonZero || c != '0';
            if (seenNonZero) ++integerDigits;
        } else if (!seenNonZero) {
            if (c != '0') {
                seenNonZero = true;
            } else {
                ++fractionZeros;
            }
        }
    }
    if (!seenNonZero) return 0;
    // 250 has three integer digits and gives 2; 0.004 has two zeros after the point and gives -(2
    // + 1) = -3.
    const long leading = integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1);
    long exponent = 0;
    if (i < text.size()) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        for (; i < text.size(); ++i) {
            // Digits stop counting once the value reaches 100000, so it never exceeds 999999
            // however long the exponent is.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    return leading + exponent;
}

}  // namespace

json SongJsonDocument::Parse(const std::string& text) {
    if (!JsonDepth::Within(text))
        throw SongParseError("invalid JSON: nested deeper than " + std::to_string(JsonDepth::kMaxDepth) +
                             " levels");
    TextNumberBuilder builder;
    if (!json::sax_parse(text, &builder)) {
        throw SongParseError("invalid JSON: " + (builder.error.empty() ? "parse error" : builder.error));
    }
    return std::move(builder.root);
}

bool SongJsonDocument::ParseFloat(const std::string& text, float& value) {
    std::string_view number = Trim(text);
    // Besides ruling out other notations, this guarantees that the text is not empty for the
    // front() calls below.
    if (!IsDecimalText(number)) return false;
    const bool negative = number.front() == '-';
    // from_chars accepts a leading minus but not a plus.
    if (number.front() == '+') number.remove_prefix(1);
    float parsed = 0.0f;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (end != number.data() + number.size()) return false;
    // from_chars reports overflow and underflow with the same code, so the decimal exponent tells
    // them apart: 1e-50 gives -50 and becomes zero with its sign kept, while 1e50 gives 50 and is
    // refused.
    if (ec == std::errc::result_out_of_range) {
        // Too small for a float reads as zero; too large is an error.
        if (DecimalExponent(number) >= 0) return false;
        parsed = negative ? -0.0f : 0.0f;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

bool SongJsonDocument::IsDecimal(const std::string& text) {
    return IsDecimalText(Trim(text));
}

bool SongJsonDocument::ParseInt(const std::string& text, int& value) {
    std::string_view number = Trim(text);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    if (number.empty() || number.front() == '+') return false;
    int parsed = 0;
    // Parsing stops at the first character that is not a digit, so "12.0" and "1e3" leave end
    // short of the text and are refused.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (ec != std::errc() || end != number.data() + number.size()) return false;
    value = parsed;
    return true;
}
