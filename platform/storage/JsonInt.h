#pragma once
#include <cstdint>
#include <limits>
#include <optional>

// The value of a JSON integer (signed or unsigned) that fits 32 bits; none for anything else: a
// float, a text, or an integer out of range (an unsigned one above the signed range never wraps to
// a negative value). For any nlohmann JSON type.
template <class Json>
std::optional<int32_t> JsonInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.template get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto i = value.template get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(i);
}
