#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads_analytics/AdPlacements.h"
#include "ads_analytics/AdmobData.h"
#include "platform/core/Math.h"
#include "platform/core/MonoSingleton.h"
#include "platform/services/AdRequest.h"

class AdBannerView;
class DynamicCanvasScaler;
class InterstitialAd;
class RewardedVideoAd;

// Shows the ad network's banner, interstitials and rewarded videos. The network's events may arrive
// on its own thread: they only set the flags below, and every game-side effect (rewards, reports,
// reloads) happens in Update on the main thread.
class AdMobManager : public MonoSingleton<AdMobManager> {
public:
    // What the manager needs from the popup stack; an unset hook is skipped.
    struct PopupHooks {
        // Where a banner click is reported from: "Custom" over the tile customisation popup, "Lobby"
        // in the lobby, "ETC" elsewhere (also when unset).
        std::function<std::string()> bannerPlace;
        // Marks the top popup as having shown its rewarded advert (true when a popup was open).
        std::function<bool()> markTopPopupShowRewardAd;
        // Opens the notice popup with the localisation key's text.
        std::function<void(const std::string& key)> showNotice;
    };
    static inline PopupHooks popupHooks;
    // What the manager reads from the layers above it; set at start-up by the program, an unset hook
    // reads as no age gate and no banner height.
    struct ScreenHooks {
        // Whether the age gate is in use this run, and the age entered in this run (0 when none).
        std::function<bool()> ageGateInUse;
        std::function<int()> ageGateAge;
        // A screen point in canvas units of the canvas.
        std::function<Vector2(DynamicCanvasScaler* canvas, Vector2 screenPos)> screenToCanvas;
    };
    static inline ScreenHooks screenHooks;
    // One line per advert event ("interstitial LobbyStay shown"); headless runs print them.
    static inline std::function<void(const std::string&)> trace;

    // Set by the network's handlers, read and cleared on the main thread. Shared with the handlers so
    // a late event after the manager is gone touches nothing freed.
    struct Flags {
        std::atomic<bool> isReadyToReward{false};
        std::atomic<bool> isReadyToRewardClose{false};
        std::atomic<bool> RewardAdsLoadFail{false};
        std::atomic<bool> isReadyToInterstitialClose{false};
        std::atomic<bool> isReadyToBannerClicked{false};
        std::atomic<bool> isReadyToInterstitialLoadFail{false};
    };

    AdMobManager();
    ~AdMobManager() override;

    AdmobData adMobData;
    RewardAdPlacement rewardAdPlacement = RewardAdPlacement::ETC;
    std::function<void()> callback;
    const Flags& flags() const { return *flags_; }

    void Awake() override;
    void Update() override;

    void InitAds();
    void ShowBannerAd();
    void HideBannerAd();
    float CalculateBannerHeight(DynamicCanvasScaler* canvasScaler) const;
    bool ShowInterstitial(InterstitialAdPlacement interstitialAdPlacement);
    bool ShowRewardAd(RewardAdPlacement placement, std::function<void()> rewardCallback);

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
