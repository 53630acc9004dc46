#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads_analytics/AdPlacements.h"
#include "ads_analytics/AdmobData.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/MulticastEvent.h"
#include "platform/services/AdRequest.h"

class AdBannerView;
class InterstitialAd;
class RewardedVideoAd;

// Shows the ad network's banner, interstitials and rewarded videos. The network's events may arrive
// on its own thread: they only set the flags below, and every game-side effect (rewards, reports,
// reloads) happens in Update on the main thread. What the player sees of it (the notice, the offering
// popup, where a banner click came from) is the presenter's, above, which listens to the events here.
class AdMobManager : public MonoSingleton<AdMobManager> {
public:
    // One line per advert event ("interstitial LobbyStay shown"); headless runs print them.
    static inline MulticastEvent<const std::string&> trace;

    // The age gate's answer that rates every request: whether the gate is in use this run and the
    // player's age (0 when none is known). Kept across managers: the gate may answer before or after
    // the manager is made.
    static void SetAgeGate(bool inUse, int age);

    // Set by the network's handlers, read and cleared on the main thread. Shared with the handlers so
    // a late event after the manager is gone touches nothing freed.
    struct Flags {
        std::atomic<bool> isReadyToReward{false};
        std::atomic<bool> isReadyToRewardClose{false};
        std::atomic<bool> RewardAdsLoadFail{false};
        std::atomic<bool> isReadyToInterstitialClose{false};
        std::atomic<bool> isReadyToBannerClicked{false};
        std::atomic<bool> isReadyToInterstitialLoadFail{false};
        // What the network has done with rewarded videos so far in this run.
        std::atomic<bool> rewardEverLoaded{false};
        std::atomic<bool> rewardEverFailed{false};
    };

    AdMobManager();
    ~AdMobManager() override;

    AdmobData adMobData;
    RewardAdPlacement rewardAdPlacement = RewardAdPlacement::ETC;
    std::function<void()> callback;
    const Flags& flags() const { return *flags_; }

    // Raised on the main thread for the layers above, whichever manager raises them, so a listener may
    // subscribe before the manager is made. A rewarded video was put in front of the player:
    static inline MulticastEvent<RewardAdPlacement> rewardAdShown;
    // A rewarded video was asked for with none loaded; the caller grants nothing.
    static inline MulticastEvent<RewardAdPlacement> rewardAdNotLoaded;
    // The player opened the banner; reported by the listener that knows where the player was.
    static inline MulticastEvent<> bannerClicked;

    void Awake() override;
    void Update() override;

    void InitAds();
    void ShowBannerAd();
    void HideBannerAd();
    // The banner's height in screen pixels, 0 when there is no banner.
    float GetBannerHeightInPixels() const;
    bool ShowInterstitial(InterstitialAdPlacement interstitialAdPlacement);
    bool ShowRewardAd(RewardAdPlacement placement, std::function<void()> rewardCallback);

    // Whether rewarded videos can be offered: a network is installed and has delivered one in this run,
    // or is still loading its first. Without a network (--ads off), or with one whose first load failed
    // and that never delivered (--ads fail), no offer could work, so none is shown.
    static bool OffersRewardedVideos();

    // A new request rated by the age gate's answer.
    static AdRequest CreateAdRequest();
    // The rating for an age: "G" (and child-directed) under 13, "T" to 15, "MA" from 16.
    static std::string ContentRating(bool gateInUse, int age, bool* childDirected = nullptr);

private:
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void Trace(const std::string& line) const;

    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
    std::unique_ptr<AdBannerView> banner;
    std::unique_ptr<InterstitialAd> interstitial;
    RewardedVideoAd* rewardBasedVideoAd = nullptr;
    InterstitialAdPlacement shownInterstitial_ = InterstitialAdPlacement::ETC;
    // The shown video has paid already: its close, which may come frames later, is no cancel.
    bool rewardPaidThisShow_ = false;
};
