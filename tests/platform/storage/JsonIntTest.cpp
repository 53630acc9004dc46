/*
 * Feeds JsonInt32 a table of JSON texts and expects a number back only for integers in the signed
 * 32-bit range, and an empty optional for larger numbers, fractions and other types.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/JsonInt.h"

TEST(JsonIntTest, OnlyIntegersThatFitThirtyTwoBitsAreRead) {
    const struct {
        const char* json;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},  // would wrap to -1 if read as signed
        {"9223372036854775808", std::nullopt},
        {"3.0", std::nullopt},
        {"\"12\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        // The plain and the ordered JSON classes are separate types, so both are tried.
        EXPECT_EQ(JsonInt32(nlohmann::json::parse(c.json)), c.value) << c.json;
        EXPECT_EQ(JsonInt32(nlohmann::ordered_json::parse(c.json)), c.value) << c.json;
    }
}
