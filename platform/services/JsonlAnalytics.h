#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/AnalyticsService.h"

// The desktop's analytics: every event becomes one JSON line in "analytics.jsonl" in the data folder,
//   {"time":"2026-01-02T03:04:05.678Z","name":"GAME_STARTED","value":1,"params":{"PLATFORM":"..."}}
// with the parameters in the order they were set and their values as text. Past `maxBytes` the file
// moves to "analytics.1.jsonl" (replacing the older one) and a new file starts. Nothing leaves the
// machine; without a data folder the events are dropped.
class JsonlAnalytics : public AnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* OldFileName = "analytics.1.jsonl";
    static constexpr uintmax_t DefaultMaxBytes = 4u << 20;

    explicit JsonlAnalytics(std::string folder, uintmax_t maxBytes = DefaultMaxBytes,
                            std::function<std::string()> clock = {});

    void Init(std::function<void()> onComplete) override;
    bool IsInitialized() const override { return initialized_; }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AnalyticsParams& params) override;

    // One event's line, without the line end.
    static std::string FormatLine(const std::string& time, const std::string& name,
                                  std::optional<float> valueToSum, const AnalyticsParams& params);
    // The current time in UTC, ISO 8601 with milliseconds.
    static std::string NowIso8601();

private:
    std::string folder_;
    uintmax_t maxBytes_;
    std::function<std::string()> clock_;
    bool initialized_ = false;
};
