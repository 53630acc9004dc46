/*
 * Stores logged events in memory in call order, so a test can look at them afterwards. Init only
 * stores its callback; Complete then marks the service initialized and runs it. Events are
 * recorded whether or not Complete has been called.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

// A test double that keeps every event; Init completes only when the test calls Complete.
class FakeAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::optional<float> value;
        AnalyticsParams params;
    };

    void Init(std::function<void()> onComplete) override { pending_ = std::move(onComplete); }
    bool IsInitialized() const override { return initialized_; }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AnalyticsParams& params) override {
        events.push_back({name, valueToSum, params});
    }
    void Complete() {
        initialized_ = true;
        // The flag is already set here, so the callback sees an initialized service. Moving the
        // callback out first lets it call Init again without overwriting the function that is
        // running.
        if (auto done = std::move(pending_)) done();
    }
    // The events called `name`, in order.
    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }

    std::vector<Event> events;

private:
    std::function<void()> pending_;
    bool initialized_ = false;
};
