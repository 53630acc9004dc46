#pragma once
#include "platform/services/AnalyticsService.h"

// No reporting at all: the service of a program that installed none.
class NullAnalytics : public AnalyticsService {
public:
    void Init(std::function<void()> onComplete) override {
        initialized_ = true;
        if (onComplete) onComplete();
    }
    bool IsInitialized() const override { return initialized_; }
    void LogAppEvent(const std::string&, std::optional<float>, const AnalyticsParams&) override {}

private:
    bool initialized_ = false;
};
