#include "platform/services/AttributionService.h"

namespace {
class NullAttribution : public AttributionService {
public:
    void SetDeveloperKey(const std::string&) override {}
    void SetCustomerUserId(const std::string&) override {}
    void SetAppId(const std::string&) override {}
    void Start(const std::string&, const std::string&) override {}
};

std::unique_ptr<AttributionService>& Installed() {
    static std::unique_ptr<AttributionService> service;
    return service;
}
}  // namespace

AttributionService& AttributionService::Get() {
    auto& s = Installed();
    if (!s) s = std::make_unique<NullAttribution>();
    return *s;
}

void AttributionService::Install(std::unique_ptr<AttributionService> service) {
    Installed() = std::move(service);
}
