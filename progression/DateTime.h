#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <string>

// A local calendar date and time of day, to the second, without a time zone.
//
// Stored text form: "yyyy-MM-dd HH:mm:ss" (24-hour clock, zero-padded, e.g. "2024-01-31 07:05:09").
// Parse also reads the US general form "M/d/yyyy h:mm:ss tt" ("1/31/2024 7:05:09 AM"). Any other
// text, and any impossible date, reads as MinValue (1 January of year 1, 00:00:00).
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static constexpr DateTime MinValue() { return {}; }
    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The local time now, from the clock set for the program (the system clock unless replaced).
    static DateTime Now();
    // Replaces the clock (tests); an empty function restores the system clock.
    static void SetClock(std::function<DateTime()> clock);

    static DateTime Parse(const std::string& text);
    std::string ToText() const;

    bool IsValid() const;
    // 1 for 1 January.
    int DayOfYear() const;
    // Seconds since 0001-01-01 00:00:00.
    int64_t TotalSeconds() const;
    static DateTime FromTotalSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t seconds) const { return FromTotalSeconds(TotalSeconds() + seconds); }
    DateTime AddMinutes(int64_t minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddDays(int64_t days) const { return AddSeconds(days * 86400); }

    auto operator<=>(const DateTime&) const = default;
};
