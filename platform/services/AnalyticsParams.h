#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// An event's parameters: text keys in the order they were first set, each with a number, a text or
// a yes/no value. Setting a key again replaces its value in place.
class AnalyticsParams {
public:
    using Value = std::variant<int32_t, std::string, bool>;

    void Set(const std::string& key, Value value);
    void Set(const std::string& key, const char* text) { Set(key, Value(std::string(text))); }
    const Value* Find(const std::string& key) const;
    // The value as the network receives it: decimal numbers, texts as they are, "true" or "false".
    static std::string ToText(const Value& value);
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Value>> entries_;
};
