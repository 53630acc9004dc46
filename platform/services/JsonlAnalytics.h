#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/AnalyticsService.h"

// The desktop's analytics: every event becomes one JSON line in "analytics.jsonl" in the data folder,
//   {"time":"2026-01-02T03:04:05.678Z","name":"GAME_STARTED","value":1,"params":{"PLATFORM":"..."}}
// with the parameters in the order they were set and their values as text. Past `maxBytes` the file
// moves to "analytics.1.jsonl" (replacing the older one) and a new file starts. Nothing leaves the
// machine; without a data folder the events are dropped. The folder is shared with the saved
// progress, which comes first: while its free space is below what a save needs (three copies of the
// prefs file, during the save's renames, and a margin) events are dropped. A line that could not be
// written whole is cut off again, and a line left torn by a crash is ended before the next one.
class JsonlAnalytics : public AnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* OldFileName = "analytics.1.jsonl";
    static constexpr uintmax_t DefaultMaxBytes = 4u << 20;
    static constexpr uintmax_t ReserveMarginBytes = 8u << 20;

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
    // Replaces the free-space query of the folder (tests).
    void SetFreeSpaceProbe(std::function<uintmax_t()> probe) { freeSpace_ = std::move(probe); }
    // Events dropped so far because space was short or the write failed.
    int droppedCount() const { return dropped_; }

private:
    bool RoomLeftForSaving() const;
    void Drop(const char* why);

    std::string folder_;
    uintmax_t maxBytes_;
    std::function<std::string()> clock_;
    std::function<uintmax_t()> freeSpace_;
    bool initialized_ = false;
    int dropped_ = 0;
    bool toldDropping_ = false;
};
