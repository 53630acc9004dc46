#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

// JSON from files is refused when nested deeper than a small bound: writing such a document back, or
// walking it, recurses once per level and would run out of stack.
class JsonDepth {
public:
    static constexpr int kMaxDepth = 64;

    // Whether no array or object in `text` lies deeper than `maxDepth` (strings are skipped).
    static bool Within(std::string_view text, int maxDepth = kMaxDepth);

    // Parses `text` without throwing; none for invalid JSON or JSON nested too deeply.
    template <class Json>
    static std::optional<Json> Parse(std::string_view text) {
        if (!Within(text)) return std::nullopt;
        Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    }
};
