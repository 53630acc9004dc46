/*
 * Keeps an interstitial and a rewarded video loaded ahead of time, shows them on request and turns
 * the network's events into rewards, reports and reloads. InitAds, run from Awake, creates the
 * adverts and starts the first loads; a show call uses up a loaded advert, and Update sees its
 * close and requests the next. A failed load is tried again from the next show call that finds
 * nothing loaded. With no ad service, show calls return false and banner calls do nothing.
 */
#include "ads_analytics/AdMobManager.h"

#include <algorithm>

#include "ads_analytics/AppEventManager.h"
#include "platform/services/AdService.h"
#include "progression/PlayerDataManager.h"

namespace {
// Starts as not in use, so a request built before SetAgeGate is called is rated "T".
struct AgeGate {
    bool inUse = false;
    int age = 0;
};
// A function-local static is built on first use, so other start-up code can set the gate without
// depending on the order in which globals are initialised.
AgeGate& Gate() {
    static AgeGate gate;
    return gate;
}
}  // namespace

void AdMobManager::SetAgeGate(bool inUse, int age) {
    Gate() = {inUse, age};
}

AdMobManager::AdMobManager() = default;
AdMobManager::~AdMobManager() = default;

void AdMobManager::Awake() {
    InitAds();
}

// The flag is cleared first, so each return leaves it defined; the pointer may be null. A gate in
// use with age 0 falls under 13 and gives "G" with the flag set.
std::string AdMobManager::ContentRating(bool gateInUse, int age, bool* childDirected) {
    if (childDirected) *childDirected = false;
    if (!gateInUse) return "T";
    if (age < 13) {
        if (childDirected) *childDirected = true;
        return "G";
    }
    return age < 16 ? "T" : "MA";
}

AdRequest AdMobManager::CreateAdRequest() {
    AdRequest request;
    // One call yields both the rating and the child tag, so the two cannot disagree. The gate is
    // read per request: a new answer changes only requests built after it.
    const std::string rating = ContentRating(Gate().inUse, Gate().age, &request.tagForChildDirectedTreatment);
    request.AddExtra("max_ad_content_rating", rating);
    return request;
}

void AdMobManager::Trace(const std::string& line) const {
    trace.Invoke(line);
}

void AdMobManager::InitAds() {
    adMobData = AdmobData::FromConfig();
    AdService* service = AdService::Get();
    if (!service) {
        // No ad network in this run: nothing to show.
        banner.reset();
        interstitial.reset();
        rewardBasedVideoAd = nullptr;
        return;
    }
    service->SetAppPauseWhileShowing(true);
    service->Initialize(adMobData.appID);

    // A local copy lets the handlers capture the shared pointer by value; naming flags_ inside
    // them would capture this instead.
    const std::shared_ptr<Flags> flags = flags_;
    banner = service->CreateBanner(adMobData.bannerID);
    banner->OnAdOpening = [flags] { flags->isReadyToBannerClicked = true; };
    banner->LoadAd(CreateAdRequest());
    // The banner loads out of sight until ShowBannerAd is called.
    banner->Hide();

    interstitial = service->CreateInterstitial(adMobData.interstitialID);
    interstitial->OnAdClosed = [flags] { flags->isReadyToInterstitialClose = true; };
    interstitial->OnAdFailedToLoad = [flags] { flags->isReadyToInterstitialLoadFail = true; };
    interstitial->LoadAd(CreateAdRequest());

    // The service hands out a reference, so only a plain pointer is kept here, and assigning the
    // handlers replaces those an earlier manager set.
    RewardedVideoAd& rewarded = service->RewardedVideo();
    rewardBasedVideoAd = &rewarded;
    rewarded.OnAdRewarded = [flags] { flags->isReadyToReward = true; };
    rewarded.OnAdClosed = [flags] { flags->isReadyToRewardClose = true; };
    rewarded.OnAdFailedToLoad = [flags] {
        // Stays set for OffersRewardedVideos, while RewardAdsLoadFail is cleared by the retry in
        // ShowRewardAd.
        flags->rewardEverFailed = true;
        flags->RewardAdsLoadFail = true;
    };
    rewarded.OnAdLoaded = [flags] { flags->rewardEverLoaded = true; };
    rewarded.OnAdOpening = [] {};
    rewarded.OnAdStarted = [] {};
    rewarded.OnAdCompleted = [] {};
    rewarded.OnAdLeavingApplication = [] {};
    RequestRewardBasedVideo();
}

bool AdMobManager::OffersRewardedVideos() {
    const AdMobManager* ads = InstanceIfExists();
    if (!ads) return AdService::Get() != nullptr;
    if (!ads->rewardBasedVideoAd) return false;
    // One delivery outweighs later failures. With neither flag set, the first load is still
    // pending and the answer is true.
    return ads->flags_->rewardEverLoaded || !ads->flags_->rewardEverFailed;
}

void AdMobManager::RequestInterstitial() {
    if (interstitial) interstitial->LoadAd(CreateAdRequest());
}

void AdMobManager::RequestRewardBasedVideo() {
    if (rewardBasedVideoAd) rewardBasedVideoAd->LoadAd(CreateAdRequest(), adMobData.rewardID);
}

void AdMobManager::ShowBannerAd() {
    if (banner) banner->Show();
}

void AdMobManager::HideBannerAd() {
    if (banner) banner->Hide();
}

float AdMobManager::GetBannerHeightInPixels() const {
    return banner ? std::max(0.0f, banner->GetHeightInPixels()) : 0.0f;
}

bool AdMobManager::ShowInterstitial(InterstitialAdPlacement placement) {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        shownInterstitial_ = placement;
        AppEventManager::Instance()->SendAppEventAdInterstitialStarted(placement);
        Trace("interstitial " + InterstitialAdPlacementName(placement) + " shown");
        return true;
    }
    // Reading the flag also clears it, so a reported failure leads to one new request. With no
    // failure reported, an earlier load may still be running and is left alone.
    if (flags_->isReadyToInterstitialLoadFail.exchange(false)) RequestInterstitial();
    Trace("interstitial " + InterstitialAdPlacementName(placement) + " not loaded");
    return false;
}

bool AdMobManager::ShowRewardAd(RewardAdPlacement placement, std::function<void()> rewardCallback) {
    rewardAdPlacement = placement;
    const std::string name = RewardAdPlacementName(placement);
    if (rewardBasedVideoAd && rewardBasedVideoAd->IsLoaded()) {
        // The callback is stored only when a video is shown; on the false path it is dropped
        // without being called.
        callback = std::move(rewardCallback);
        rewardPaidThisShow_ = false;
        rewardBasedVideoAd->Show();
        Trace("reward " + name + " shown");
        rewardAdShown.Invoke(placement);
        return true;
    }
    if (flags_->RewardAdsLoadFail.exchange(false)) RequestRewardBasedVideo();
    Trace("reward " + name + " not loaded");
    rewardAdNotLoaded.Invoke(placement);
    return false;
}

void AdMobManager::Update() {
    Flags& f = *flags_;
    AppEventManager* events = AppEventManager::Instance();
    const std::string reward = RewardAdPlacementName(rewardAdPlacement);
    // Close comes before reward. When both arrive in one frame, isReadyToReward is still set here
    // and no cancel is reported. In the other order, a reward callback that shows another video
    // would reset rewardPaidThisShow_, and this close would count as a cancel.
    if (f.isReadyToRewardClose.exchange(false)) {
        RequestRewardBasedVideo();
        if (!f.isReadyToReward && !rewardPaidThisShow_) {
            events->SendAppEventAdRewardConversionRate(RewardAdStep::Cancel, rewardAdPlacement);
            Trace("reward " + reward + " cancelled");
        }
    }
    if (f.isReadyToReward.exchange(false)) {
        PlayerDataManager::Instance()->AddRewardAdCompleteCount();
        events->SendAppEventAdRewardCompleted(rewardAdPlacement);
        events->SendAppEventAdRewardConversionRate(RewardAdStep::Complete, rewardAdPlacement);
        Trace("reward " + reward + " earned");
        // Set before the callback runs: a callback that shows another video resets it to false,
        // and setting it afterwards would mark that new video as paid.
        rewardPaidThisShow_ = true;
        // Taken out first: the reward may show another advert, which stores a new callback.
        auto pay = std::move(callback);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly to keep
        // the reward from being paid twice.
        callback = nullptr;
        if (pay) pay();
    }
    if (f.isReadyToInterstitialClose.exchange(false)) {
        RequestInterstitial();
        events->SendAppEventAdInterstitialCompleted();
        Trace("interstitial " + InterstitialAdPlacementName(shownInterstitial_) + " closed");
    }
    if (f.isReadyToBannerClicked.exchange(false)) {
        Trace("banner clicked");
        bannerClicked.Invoke();
    }
}
