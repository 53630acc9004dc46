/*
 * Turns calendar dates into seconds since year 1 and back, and reads and writes them as text.
 * DaysFromCivil carries the arithmetic: TotalSeconds and DayOfYear build on it, and
 * FromTotalSeconds searches it for the year. Parse tries the two text forms in turn and leaves it
 * to IsValid to reject impossible days and months. Now takes its time from the function held in
 * Clock, or from the system when that is empty.
 */
#include "progression/DateTime.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace {
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so the leap day comes last and one formula fits the month
    // lengths: March is month 0, January month 10 of the year before. 0001-01-01 becomes year 0
    // with doy 306, and 306 - 719468 + 719162 gives 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 days lie between 0001-01-01 and 1970-01-01; the formula counts from 1970.
    return era * 146097 + doe - 719468 + 719162;
}

std::function<DateTime()>& Clock() {
    static std::function<DateTime()> clock;
    return clock;
}

// Reads 1 to maxDigits decimal digits at pos.
bool ReadNumber(std::string_view s, size_t& pos, int minDigits, int maxDigits, int& out) {
    int value = 0;
    int digits = 0;
    while (pos < s.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        value = value * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits < minDigits) return false;
    out = value;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

bool ParseStored(std::string_view s, DateTime& t) {
    size_t p = 0;
    return ReadNumber(s, p, 4, 4, t.year) && Expect(s, p, '-') && ReadNumber(s, p, 2, 2, t.month) &&
           Expect(s, p, '-') && ReadNumber(s, p, 2, 2, t.day) && Expect(s, p, ' ') &&
           ReadNumber(s, p, 2, 2, t.hour) && Expect(s, p, ':') && ReadNumber(s, p, 2, 2, t.minute) &&
           Expect(s, p, ':') && ReadNumber(s, p, 2, 2, t.second) && p == s.size();
}

bool ParseUs(std::string_view s, DateTime& t) {
    size_t p = 0;
    int hour12 = 0;
    if (!(ReadNumber(s, p, 1, 2, t.month) && Expect(s, p, '/') && ReadNumber(s, p, 1, 2, t.day) &&
          Expect(s, p, '/') && ReadNumber(s, p, 4, 4, t.year) && Expect(s, p, ' ') &&
          ReadNumber(s, p, 1, 2, hour12) && Expect(s, p, ':') && ReadNumber(s, p, 2, 2, t.minute) &&
          Expect(s, p, ':') && ReadNumber(s, p, 2, 2, t.second) && Expect(s, p, ' ')))
        return false;
    // Must come before the two reads below: it makes sure that exactly two characters are left at
    // p.
    if (s.size() - p != 2 || hour12 < 1 || hour12 > 12) return false;
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p])));
    const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p + 1])));
    if (m != 'M' || (a != 'A' && a != 'P')) return false;
    // 12 is turned into 0 first: 12 AM gives 0, 12 PM gives 12 and 7 PM gives 19.
    t.hour = hour12 % 12 + (a == 'P' ? 12 : 0);
    return true;
}
}  // namespace

DateTime DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
    return DateTime{year, month, day, hour, minute, second};
}

DateTime DateTime::Now() {
    if (Clock()) return Clock()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0. A leap second can make tm_sec 60, which IsValid
    // would refuse, so it is held at 59.
    return Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec < 60 ? local.tm_sec : 59);
}

void DateTime::SetClock(std::function<DateTime()> clock) {
    Clock() = std::move(clock);
}

bool DateTime::IsValid() const {
    // The month is tested before DaysInMonth, which uses it as an array index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

DateTime DateTime::Parse(const std::string& text) {
    DateTime t;
    // A failed ParseStored may already have filled some fields, so t is reset before ParseUs
    // writes to it.
    const bool read = ParseStored(text, t) || (t = DateTime(), ParseUs(text, t));
    return read && t.IsValid() ? t : MinValue();
}

std::string DateTime::ToText() const {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

int64_t DateTime::TotalSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

// The first guess at the year counts 366 days for each, so it is never too late and the loop just
// moves forward: 2024-01-01 is day 738885, the guess is 738885 / 366 + 1 = 2019, and five steps
// reach 2024. A negative count, as when AddDays goes back before year 1, gives MinValue.
DateTime DateTime::FromTotalSeconds(int64_t seconds) {
    if (seconds < 0) return MinValue();
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    DateTime t;
    // Walk whole years, then months: simple and only used for test dates and short offsets.
    t.year = static_cast<int>(days / 366) + 1;
    while (DaysFromCivil(t.year + 1, 1, 1) <= days) ++t.year;
    days -= DaysFromCivil(t.year, 1, 1);
    t.month = 1;
    while (days >= DaysInMonth(t.year, t.month)) days -= DaysInMonth(t.year, t.month++);
    // days now counts from 0 within the month.
    t.day = static_cast<int>(days) + 1;
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}
