/*
 * Decides which JSON texts are accepted as a prefs file and applies matching bounds before one is
 * written. Read goes from cheap checks to costly ones: size, nesting, then a parse that counts as
 * it goes. CheckWritable runs before a save, so that the store does not produce a file it would
 * later refuse.
 */
#include "platform/storage/PrefsFileFormat.h"

#include "platform/storage/JsonDepth.h"

namespace {
size_t CountValues(const nlohmann::ordered_json& value) {
    // Containers count as well as their contents: {"a":1,"b":[2,3]} gives 5. The parser's value
    // event comes only for the 3 plain values, so the writing side is the stricter one.
    size_t n = 1;
    if (value.is_structured())
        for (const auto& child : value) n += CountValues(child);
    return n;
}
}  // namespace

std::string PrefsFileFormat::Read(std::string_view text, nlohmann::ordered_json& out) {
    if (text.size() > MaxFileBytes) return "larger than " + std::to_string(MaxFileBytes >> 20) + " MiB";
    if (!JsonDepth::Within(text)) return "nested deeper than " + std::to_string(JsonDepth::kMaxDepth);
    // The ordered object looks each key up by a linear search as it is inserted, so the count of keys
    // is bounded before any insertion, and values past the bound are dropped as they are parsed, so a
    // huge array never reaches memory.
    size_t keys = 0, values = 0;
    bool overBound = false;
    const auto bound = [&](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
        using Event = nlohmann::ordered_json::parse_event_t;
        // Depth 1 means keys of the outermost object; nested ones are bounded through their
        // values. The 1025th key sets the flag, which stays set, so everything after it is
        // dropped.
        if (event == Event::key && depth == 1 && ++keys > MaxKeys) overBound = true;
        if (event == Event::value && ++values > MaxValues) overBound = true;
        return !overBound;
    };
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text.begin(), text.end(), bound, false);
    // Tested before the parse result, since dropped values can leave that incomplete or discarded.
    if (overBound)
        return "holds more than " + std::to_string(MaxKeys) + " keys or " + std::to_string(MaxValues) +
               " values";
    if (parsed.is_discarded()) return IsUtf8(text) ? "not valid JSON" : "not valid UTF-8";
    if (!parsed.is_object()) return "not a JSON object";
    // `out` is touched only here, so a refused text leaves the caller's values as they were.
    out = std::move(parsed);
    return {};
}

std::string PrefsFileFormat::CheckWritable(const nlohmann::ordered_json& values, size_t textBytes) {
    if (textBytes > MaxFileBytes)
        return "it would be larger than " + std::to_string(MaxFileBytes >> 20) + " MiB";
    if (values.size() > MaxKeys) return "it would hold more than " + std::to_string(MaxKeys) + " keys";
    if (CountValues(values) > MaxValues)
        return "it would hold more than " + std::to_string(MaxValues) + " values";
    return {};
}

bool PrefsFileFormat::IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte must lie inside the text: a lone 0xC3 at the end needs one
        // more byte and is refused.
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // `min` refuses overlong forms: C0 AF decodes to 0x2F, which fits one byte. Surrogates and
        // codes above 0x10FFFF are not valid in UTF-8 either.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}
