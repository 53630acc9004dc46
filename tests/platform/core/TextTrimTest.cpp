/*
 * Runs Trim over a table of texts and expected results, from empty and all-blank input to inner
 * spaces and non-ASCII bytes.
 */
#include <gtest/gtest.h>

#include "platform/core/TextTrim.h"

TEST(TextTrimTest, TakesWhiteSpaceOffBothEndsAndKeepsWhatIsBetween) {
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r\n\f\v", ""},
        {"Ode to Joy", "Ode to Joy"},
        {"  Mozart ", "Mozart"},
        {"\t12\r\n", "12"},
        {"\fa  b\v", "a  b"},
        {"x", "x"},
        {"\xC2\xA0name\xC2\xA0", "\xC2\xA0name\xC2\xA0"},  // only ASCII white space is taken
    };
    for (const auto& c : cases) EXPECT_EQ(Trim(c.text), c.trimmed) << '"' << c.text << '"';
    // Compiles only while Trim can be evaluated at compile time.
    static_assert(Trim("  ok ") == "ok");
}
