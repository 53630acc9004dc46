/*
 * Turns each event into one JSON line and appends it to a log in the data folder. An event passes
 * a free-space check, is formatted, may cause the log to be rotated, and is then appended; a
 * failure at the first or last step goes through Drop, which counts it. The clock and the
 * free-space query are replaceable functions, so both can be controlled from outside. Logging does
 * not depend on Init having been called.
 */
#include "platform/services/JsonlAnalytics.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/storage/FileWrite.h"
#include "platform/storage/Prefs.h"

namespace fs = std::filesystem;

namespace {
// A JSON string; bytes that are not UTF-8 become replacement characters rather than an error.
std::string Quote(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

JsonlAnalytics::JsonlAnalytics(std::string folder, uintmax_t maxBytes, std::function<std::string()> clock)
    : folder_(std::move(folder)), maxBytes_(maxBytes), clock_(clock ? std::move(clock) : NowIso8601) {
    // The lambda holds `this`, so the object must stay at its address while the query is in use.
    freeSpace_ = [this] {
        std::error_code ec;
        const fs::space_info space = fs::space(folder_, ec);
        // When the space cannot be read, the largest value is returned, so an unanswered query
        // does not drop events.
        return ec ? static_cast<uintmax_t>(-1) : space.available;
    };
}

void JsonlAnalytics::Init(std::function<void()> onComplete) {
    initialized_ = true;
    if (onComplete) onComplete();
}

std::string JsonlAnalytics::NowIso8601() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // Seconds and milliseconds come from the same reading of the clock, so they cannot disagree; a
    // count ending in 678 gives ".678Z".
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // The suffix is written over strftime's terminating zero, at offset `n`.
    std::snprintf(text + n, sizeof text - n, ".%03dZ", millis);
    return text;
}

std::string JsonlAnalytics::FormatLine(const std::string& time, const std::string& name,
                                       std::optional<float> valueToSum, const AnalyticsParams& params) {
    // Keys keep their order, so the object is written by hand; dump() escapes each text.
    std::string line = "{\"time\":" + Quote(time) + ",\"name\":" + Quote(name) + ",\"value\":";
    const float value = valueToSum.value_or(0.0f);
    // JSON has no text for infinity or NaN, so either would make the line unreadable; 0 is written
    // instead, as for a missing value.
    if (!std::isfinite(value)) {
        line += "0";
    } else {
        char number[32];
        // to_chars ignores the locale, so the decimal sign is always a point, and it writes the
        // shortest text that reads back as the same float: 1.0f gives "1".
        const auto end = std::to_chars(number, number + sizeof number, value).ptr;
        line.append(number, end);
    }
    line += ",\"params\":{";
    bool first = true;
    for (const auto& [key, v] : params.entries()) {
        if (!first) line += ',';
        first = false;
        line += Quote(key) + ":" + Quote(AnalyticsParams::ToText(v));
    }
    line += "}}";
    return line;
}

bool JsonlAnalytics::RoomLeftForSaving() const {
    std::error_code ec;
    const uintmax_t prefs = fs::file_size(fs::path(folder_) / FilePrefsStore::FileName, ec);
    // With a prefs file of 1 MiB the folder needs 8 + 3 = 11 MiB free. A prefs file that cannot be
    // measured, such as one not yet made, counts as 0 and leaves just the margin.
    return freeSpace_() >= ReserveMarginBytes + 3 * (ec ? 0 : prefs);
}

void JsonlAnalytics::Drop(const char* why) {
    ++dropped_;
    // Each drop is counted, but only the first one prints, so a full disk does not flood the error
    // output.
    if (toldDropping_) return;
    toldDropping_ = true;
    std::fprintf(stderr, "keyfall: analytics events are being dropped: %s\n", why);
}

void JsonlAnalytics::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                 const AnalyticsParams& params) {
    // Without a folder the event is discarded uncounted, as this is not a failure.
    if (folder_.empty()) return;
    if (!RoomLeftForSaving()) {
        Drop("the data folder's disk is nearly full, and its space is kept for saving progress");
        return;
    }
    const std::string line = FormatLine(clock_(), name, valueToSum, params) + "\n";
    const fs::path file = fs::path(folder_) / FileName;
    std::error_code ec;
    uintmax_t size = fs::file_size(file, ec);
    if (ec) size = 0;
    // With the default limit of 4194304 bytes, a log of 4194200 and a line of 150 make 4194350, so
    // the log rotates first. An empty or missing log is never rotated, so a line longer than the
    // limit is still written.
    if (size > 0 && size + line.size() > maxBytes_) {
        // If the rename fails, the line is still appended to the current log, which then grows
        // past the limit.
        fs::rename(file, fs::path(folder_) / OldFileName, ec);
        if (!ec) size = 0;
    }
    if (!FileWrite::AppendLine(file.string(), line)) Drop("the analytics log could not be written");
}
