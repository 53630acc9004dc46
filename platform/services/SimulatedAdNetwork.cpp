#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/services/AdEventThread.h"
#include "platform/services/SimulatedAd.h"

namespace {
// A phone banner is 50 density-independent points high on a screen 360 points wide. Points follow the
// width of the game's portrait column, so a landscape window does not get a banner a quarter of its
// height, and the banner spans the column rather than the whole window.
float PhoneBannerHeight() {
    return std::round(static_cast<float>(Screen::columnWidth()) * 50.0f / 360.0f);
}

class SimulatedBanner : public AdBannerView {
public:
    explicit SimulatedBanner(SimulatedAdNetwork& network) : ad_(network) {}
    ~SimulatedBanner() override {
        if (SimulatedAdOverlay* o = SimulatedAdOverlay::Existing()) o->ClearBanner(this);
    }
    void LoadAd(const AdRequest& request) override { ad_.Load(request, OnAdLoaded, OnAdFailedToLoad); }
    void Show() override {
        shown_ = true;
        Sync();
    }
    void Hide() override {
        shown_ = false;
        Sync();
    }
    float GetHeightInPixels() const override { return ad_.IsLoaded() ? PhoneBannerHeight() : 0; }

private:
    // The banner draws once it has loaded; a Show before that is remembered.
    void Sync() {
        ad_.Overlay()->SetBanner(
            this, shown_, [this] { return GetHeightInPixels(); }, [this] { ad_.Report(0, OnAdOpening); });
    }
    SimulatedAd ad_;
    bool shown_ = false;
};

class SimulatedInterstitial : public InterstitialAd {
public:
    explicit SimulatedInterstitial(SimulatedAdNetwork& network)
        : ad_(network), seconds_(network.settings().interstitialSeconds) {}
    void LoadAd(const AdRequest& request) override { ad_.Load(request, OnAdLoaded, OnAdFailedToLoad); }
    bool IsLoaded() const override { return ad_.IsLoaded(); }
    void Show() override {
        ad_.ShowFullScreen(SimulatedAdOverlay::Kind::Interstitial, seconds_, OnAdOpening, {}, OnAdClosed);
    }

private:
    SimulatedAd ad_;
    float seconds_;
};
}  // namespace

class SimulatedRewardedVideo : public RewardedVideoAd {
public:
    explicit SimulatedRewardedVideo(SimulatedAdNetwork& network)
        : ad_(network), seconds_(network.settings().rewardedSeconds) {}
    void LoadAd(const AdRequest& request, const std::string& unitId) override {
        ad_.Load(request, OnAdLoaded, OnAdFailedToLoad);
    }
    bool IsLoaded() const override { return ad_.IsLoaded(); }
    void Show() override {
        // The reward comes after the video's end and before its close; both on the network's thread, in
        // that order, so a game that sees the close also sees the reward.
        const AdEventHandler completed = OnAdCompleted, rewarded = OnAdRewarded, started = OnAdStarted;
        const AdEventHandler onFinished = [completed, rewarded] {
            if (completed) completed();
            if (rewarded) rewarded();
        };
        const AdEventHandler opening = OnAdOpening;
        const AdEventHandler onOpening = [opening, started] {
            if (opening) opening();
            if (started) started();
        };
        ad_.ShowFullScreen(SimulatedAdOverlay::Kind::Rewarded, seconds_, onOpening, onFinished, OnAdClosed);
    }

private:
    SimulatedAd ad_;
    float seconds_;
};

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings)
    : settings_(settings), thread_(std::make_shared<AdEventThread>()) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    rewarded_.reset();
}

void SimulatedAdNetwork::Initialize(const std::string& appId) {
    SimulatedAdOverlay::Ensure(thread_);
}

std::unique_ptr<AdBannerView> SimulatedAdNetwork::CreateBanner(const std::string& unitId) {
    return std::make_unique<SimulatedBanner>(*this);
}

std::unique_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<SimulatedInterstitial>(*this);
}

RewardedVideoAd& SimulatedAdNetwork::RewardedVideo() {
    if (!rewarded_) rewarded_ = std::make_unique<SimulatedRewardedVideo>(*this);
    return *rewarded_;
}
