#pragma once
#include <memory>
#include <string>

#include "platform/services/AdService.h"

class AdEventThread;
class SimulatedRewardedVideo;

// The desktop's ad network: adverts drawn inside the game window (SimulatedAdOverlay). Loads take a
// short while and every event is reported from the network's own thread. With Fail every load fails,
// so the game's not-loaded paths can be seen.
class SimulatedAdNetwork : public AdService {
public:
    enum class Mode { Normal, Fail };
    struct Settings {
        Mode mode = Mode::Normal;
        double loadSeconds = 1.0;
        float interstitialSeconds = 5;
        float rewardedSeconds = 10;
        // Full-screen adverts close by themselves after their countdown (headless runs).
        bool autoClose = false;
    };

    explicit SimulatedAdNetwork(Settings settings);
    ~SimulatedAdNetwork() override;

    void SetAppPauseWhileShowing(bool pause) override { pauseWhileShowing_ = pause; }
    void Initialize(const std::string& appId) override;
    std::unique_ptr<AdBannerView> CreateBanner(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardedVideoAd& RewardedVideo() override;

    const Settings& settings() const { return settings_; }
    AdEventThread& thread() { return *thread_; }
    // The last request a load was made with (the content rating reads from here in tests).
    const AdRequest& lastRequest() const { return lastRequest_; }
    void NoteRequest(const AdRequest& request) { lastRequest_ = request; }

private:
    Settings settings_;
    bool pauseWhileShowing_ = false;
    std::shared_ptr<AdEventThread> thread_;
    std::unique_ptr<SimulatedRewardedVideo> rewarded_;
    AdRequest lastRequest_;

    friend class SimulatedAd;
};
