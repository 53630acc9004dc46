#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/AdRequest.h"

// The advertising network. Its event handlers may be called on a thread of the network's own, so a
// handler must only record what happened (atomic flags) for the main thread to act on. Handlers are
// set before the first load and not changed afterwards. Every other call is made on the main thread.
using AdEventHandler = std::function<void()>;

// A banner at the bottom of the screen, as wide as the screen.
class AdBannerView {
public:
    virtual ~AdBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The banner's height in screen pixels; 0 while nothing is loaded.
    virtual float GetHeightInPixels() const = 0;

    AdEventHandler OnAdLoaded;
    AdEventHandler OnAdFailedToLoad;
    // The player opened (clicked) the banner.
    AdEventHandler OnAdOpening;
};

// A full-screen advert shown at a break in the game.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advert; does nothing when none is loaded. A shown advert is used up.
    virtual void Show() = 0;

    AdEventHandler OnAdLoaded;
    AdEventHandler OnAdFailedToLoad;
    AdEventHandler OnAdOpening;
    AdEventHandler OnAdClosed;
};

// The network's one rewarded video. OnAdRewarded is raised only when the video has played to its end.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEventHandler OnAdLoaded;
    AdEventHandler OnAdFailedToLoad;
    AdEventHandler OnAdOpening;
    AdEventHandler OnAdStarted;
    AdEventHandler OnAdCompleted;
    AdEventHandler OnAdRewarded;
    AdEventHandler OnAdClosed;
    AdEventHandler OnAdLeavingApplication;
};

class AdService {
public:
    virtual ~AdService() = default;

    // The installed network, or none when the game runs without adverts.
    static AdService* Get();
    static void Install(std::unique_ptr<AdService> service);

    // Whether the game is paused while a full-screen advert is in front.
    virtual void SetAppPauseWhileShowing(bool pause) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    // A new bottom banner, hidden until Show.
    virtual std::unique_ptr<AdBannerView> CreateBanner(const std::string& unitId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // The single rewarded-video instance, kept for the life of the service.
    virtual RewardedVideoAd& RewardedVideo() = 0;
};
