#include "platform/services/AdService.h"

namespace {
std::unique_ptr<AdService>& Installed() {
    static std::unique_ptr<AdService> service;
    return service;
}
}  // namespace

AdService* AdService::Get() {
    return Installed().get();
}

void AdService::Install(std::unique_ptr<AdService> service) {
    Installed() = std::move(service);
}
