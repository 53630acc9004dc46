/*
 * Records the requests of all adverts in one list on the service and counts loads and shows per
 * advert. The adverts reach that list through `owner`, which must be set before the first load.
 * Loading leaves `loaded` alone, so the test sets it.
 */
#include "platform/services/FakeAdService.h"

void FakeAdService::Banner::LoadAd(const AdRequest& request) {
    owner->requests.push_back(request);
    ++loads;
}

void FakeAdService::Interstitial::LoadAd(const AdRequest& request) {
    owner->requests.push_back(request);
    ++loads;
}

void FakeAdService::Interstitial::Show() {
    if (!loaded) return;
    // One load allows one show: a second Show with the flag still clear counts nothing.
    loaded = false;
    ++shows;
}

void FakeAdService::Rewarded::LoadAd(const AdRequest& request, const std::string& unitId) {
    owner->requests.push_back(request);
    lastUnit = unitId;
    ++loads;
}

void FakeAdService::Rewarded::Show() {
    if (!loaded) return;
    loaded = false;
    ++shows;
}

std::unique_ptr<AdBannerView> FakeAdService::CreateBanner(const std::string& unitId) {
    auto b = std::make_unique<Banner>();
    b->owner = this;
    // This plain pointer is valid only while the caller keeps the returned banner.
    banner = b.get();
    return b;
}

std::unique_ptr<InterstitialAd> FakeAdService::CreateInterstitial(const std::string& unitId) {
    auto i = std::make_unique<Interstitial>();
    i->owner = this;
    interstitial = i.get();
    return i;
}
