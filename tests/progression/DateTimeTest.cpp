/*
 * Checks that DateTime reads two text forms, writes one of them back and does calendar arithmetic
 * across leap years. Text that cannot be read gives MinValue rather than an error, so a failed
 * parse looks the same as a stored 0001-01-01 00:00:00.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "progression/DateTime.h"

TEST(ProgressionDateTime, ReadsTheStoredAndTheUsFormsAndNothingElse) {
    struct Case {
        std::string text;
        DateTime expected;
    };
    // In the US form 12 AM is hour 0 and 12 PM is hour 12, the AM or PM is required in either case
    // of letters, and 13 PM is refused. Impossible dates, a T separator and a trailing space are
    // refused as well.
    const std::vector<Case> cases = {
        {"2024-01-31 07:05:09", DateTime::Make(2024, 1, 31, 7, 5, 9)},
        {"2023-12-31 23:59:59", DateTime::Make(2023, 12, 31, 23, 59, 59)},
        {"1/31/2024 7:05:09 AM", DateTime::Make(2024, 1, 31, 7, 5, 9)},
        {"12/1/2023 12:00:00 AM", DateTime::Make(2023, 12, 1, 0, 0, 0)},
        {"12/1/2023 12:30:00 PM", DateTime::Make(2023, 12, 1, 12, 30, 0)},
        {"2/29/2024 11:59:59 pm", DateTime::Make(2024, 2, 29, 23, 59, 59)},
        {"", DateTime::MinValue()},
        {"yesterday", DateTime::MinValue()},
        {"2023-02-29 10:00:00", DateTime::MinValue()},
        {"2024-13-01 10:00:00", DateTime::MinValue()},
        {"2024-01-31T07:05:09", DateTime::MinValue()},
        {"31/1/2024 7:05:09 AM", DateTime::MinValue()},
        {"1/31/2024 13:05:09 PM", DateTime::MinValue()},
        {"1/31/2024 7:05:09", DateTime::MinValue()},
        {"2024-01-31 07:05:09 ", DateTime::MinValue()},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ProgressionDateTime, StoredTextRoundTrips) {
    // A three-digit year and single-digit parts show that each field is padded with zeros to its
    // full width.
    const DateTime t = DateTime::Make(987, 6, 5, 4, 3, 2);
    EXPECT_EQ(t.ToText(), "0987-06-05 04:03:02");
    EXPECT_EQ(DateTime::Parse(t.ToText()), t);
    EXPECT_EQ(DateTime::MinValue().ToText(), "0001-01-01 00:00:00");
}

TEST(ProgressionDateTime, CalendarArithmetic) {
    EXPECT_EQ(DateTime::Make(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime::Make(2024, 12, 31).DayOfYear(), 366);
    // 31 days of January, 29 of February in a leap year and 1 make 61.
    EXPECT_EQ(DateTime::Make(2024, 3, 1).DayOfYear(), 61);
    EXPECT_EQ(DateTime::MinValue().TotalSeconds(), 0);
    const DateTime t = DateTime::Make(2024, 2, 28, 23, 45, 0);
    EXPECT_EQ(t.AddMinutes(30), DateTime::Make(2024, 2, 29, 0, 15, 0));
    // The span contains 29 February 2024, so it takes 366 days to reach the same date a year
    // later.
    EXPECT_EQ(t.AddDays(366), DateTime::Make(2025, 2, 28, 23, 45, 0));
    EXPECT_EQ(DateTime::FromTotalSeconds(t.TotalSeconds()), t);
    EXPECT_LT(DateTime::Make(2023, 12, 31, 23, 59, 59), DateTime::Make(2024, 1, 1));
}
