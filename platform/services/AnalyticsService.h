#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AnalyticsParams.h"

// The app-event reporting service. Called on the main thread; delivery is the service's own business
// and never holds up a frame.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // The installed service; one that drops every event when none was installed.
    static AnalyticsService& Get();
    static void Install(std::unique_ptr<AnalyticsService> service);

    // Starts the service; `onComplete` runs on the main thread once it is ready.
    virtual void Init(std::function<void()> onComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AnalyticsParams& params) = 0;
};
