#include "platform/services/JsonlAnalytics.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
// A JSON string; bytes that are not UTF-8 become replacement characters rather than an error.
std::string Quote(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

JsonlAnalytics::JsonlAnalytics(std::string folder, uintmax_t maxBytes, std::function<std::string()> clock)
    : folder_(std::move(folder)), maxBytes_(maxBytes), clock_(clock ? std::move(clock) : NowIso8601) {}

void JsonlAnalytics::Init(std::function<void()> onComplete) {
    initialized_ = true;
    if (onComplete) onComplete();
}

std::string JsonlAnalytics::NowIso8601() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", millis);
    return text;
}

std::string JsonlAnalytics::FormatLine(const std::string& time, const std::string& name,
                                       std::optional<float> valueToSum, const AnalyticsParams& params) {
    // Keys keep their order, so the object is written by hand; dump() escapes each text.
    std::string line = "{\"time\":" + Quote(time) + ",\"name\":" + Quote(name) + ",\"value\":";
    const float value = valueToSum.value_or(0.0f);
    if (!std::isfinite(value)) {
        line += "0";
    } else {
        char number[32];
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

void JsonlAnalytics::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                 const AnalyticsParams& params) {
    if (folder_.empty()) return;
    const std::string line = FormatLine(clock_(), name, valueToSum, params) + "\n";
    const fs::path file = fs::path(folder_) / FileName;
    std::error_code ec;
    uintmax_t size = fs::file_size(file, ec);
    if (ec) size = 0;
    if (size > 0 && size + line.size() > maxBytes_) {
        fs::rename(file, fs::path(folder_) / OldFileName, ec);
        if (!ec) size = 0;
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line;
    out.close();
    // A full disk takes part of the line: cut it off, or the next event would be glued to it and
    // both lines lost to a reader.
    if (out.fail()) fs::resize_file(file, size, ec);
}
