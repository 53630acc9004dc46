/*
 * Prepares and clears the surroundings shared by the advertising tests. The services, the
 * manager's listener lists and the age answer are global, so SetUp puts the fakes in place before
 * it asks for the manager, and TearDown resets them for the next test. Once installed, the fakes
 * belong to their services, and the fixture keeps plain pointers for raising events and reading
 * counters.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FakeAdService.h"
#include "platform/services/FakeAnalytics.h"
#include "progression/PlayerDataManager.h"
#include "tests/progression/ProgressionFixture.h"

// The player data of the progression fixture, a fake ad network and a fake analytics service, and
// the advertising manager made on them. Its events are recorded instead of opening popups.
class AdsFixture : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        PopupOrboGoogleFamiliesPolicy::ShowPopup = false;
        PopupOrboGoogleFamiliesPolicy::age = 0;
        auto fakeAds = std::make_unique<FakeAdService>();
        // Taken before the move, which leaves fakeAds empty.
        ads = fakeAds.get();
        AdService::Install(std::move(fakeAds));
        auto fakeEvents = std::make_unique<FakeAnalytics>();
        events = fakeEvents.get();
        AnalyticsService::Install(std::move(fakeEvents));
        AdMobManager::rewardAdNotLoaded.AddListener(
            [this](RewardAdPlacement) { notices.push_back("Ads_Not_Loaded"); });
        AdMobManager::rewardAdShown.AddListener([this](RewardAdPlacement) { ++markedPopups; });
        player = PlayerDataManager::Instance();
        // Asked for last, so a manager made here finds the fakes and listeners ready.
        manager = AdMobManager::Instance();
    }
    void TearDown() override {
        // Runs first, so whatever the base takes down still finds the services installed.
        ProgressionFixture::TearDown();
        // The listeners hold this fixture's address and must not outlive it.
        AdMobManager::rewardAdNotLoaded.RemoveAllListeners();
        AdMobManager::rewardAdShown.RemoveAllListeners();
        AdService::Install(nullptr);
        AnalyticsService::Install(nullptr);
        PopupOrboGoogleFamiliesPolicy::ShowPopup = false;
        PopupOrboGoogleFamiliesPolicy::age = 0;
    }

    FakeAdService::Rewarded& rewarded() { return ads->rewarded; }
    // The text a parameter of the event was sent with.
    static std::string Param(const FakeAnalytics::Event& e, const std::string& key) {
        // An absent parameter yields a readable marker, so a comparison fails with a clear
        // message.
        const auto* v = e.params.Find(key);
        return v ? AnalyticsParams::ToText(*v) : "<missing>";
    }

    FakeAdService* ads = nullptr;
    FakeAnalytics* events = nullptr;
    PlayerDataManager* player = nullptr;
    AdMobManager* manager = nullptr;
    std::vector<std::string> notices;
    int markedPopups = 0;
};
