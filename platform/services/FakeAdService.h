#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdService.h"

// A test double of the ad network: loads complete only when the test says so, and the test raises
// the network's events itself, from whichever thread it likes.
class FakeAdService : public AdService {
public:
    struct Banner : AdBannerView {
        void LoadAd(const AdRequest& request) override;
        void Show() override { shown = true; }
        void Hide() override { shown = false; }
        float GetHeightInPixels() const override { return heightPixels; }
        FakeAdService* owner = nullptr;
        bool shown = false;
        float heightPixels = 0;
        int loads = 0;
    };
    struct Interstitial : InterstitialAd {
        void LoadAd(const AdRequest& request) override;
        bool IsLoaded() const override { return loaded; }
        void Show() override;
        FakeAdService* owner = nullptr;
        bool loaded = false;
        int loads = 0;
        int shows = 0;
    };
    struct Rewarded : RewardedVideoAd {
        void LoadAd(const AdRequest& request, const std::string& unitId) override;
        bool IsLoaded() const override { return loaded; }
        void Show() override;
        FakeAdService* owner = nullptr;
        bool loaded = false;
        int loads = 0;
        int shows = 0;
        std::string lastUnit;
    };

    FakeAdService() { rewarded.owner = this; }
    void SetAppPauseWhileShowing(bool pause) override { pauseWhileShowing = pause; }
    void Initialize(const std::string& id) override { appId = id; }
    std::unique_ptr<AdBannerView> CreateBanner(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardedVideoAd& RewardedVideo() override { return rewarded; }

    bool pauseWhileShowing = false;
    std::string appId;
    std::vector<AdRequest> requests;  // every load's request, in order
    Banner* banner = nullptr;         // the last banner made (owned by the caller)
    Interstitial* interstitial = nullptr;
    Rewarded rewarded;
};
