#include "platform/services/AnalyticsService.h"

#include "platform/services/NullAnalytics.h"

namespace {
std::unique_ptr<AnalyticsService>& Installed() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
}  // namespace

AnalyticsService& AnalyticsService::Get() {
    auto& s = Installed();
    if (!s) s = std::make_unique<NullAnalytics>();
    return *s;
}

void AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) {
    Installed() = std::move(service);
}
