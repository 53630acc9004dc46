/*
 * Connects the advertising manager's static events to popups, analytics and banner-aware panels.
 * Awake subscribes and installs the height provider; OnDestroy takes both back, so the two must
 * stay in step.
 */
#include "ui/AdPresenter.h"

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "ui/BannerScreenPanel.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"
#include "ui/SceneControlManager.h"

float AdPresenter::CalculateBannerHeight(DynamicCanvasScaler* canvasScaler) {
    // Looks the manager up without creating one; a missing manager, banner or scaler all come out
    // as height 0.
    const AdMobManager* ads = AdMobManager::InstanceIfExists();
    const float pixels = ads ? ads->GetBannerHeightInPixels() : 0;
    if (pixels <= 0 || !canvasScaler) return 0;
    return canvasScaler->ScreenToCansvasPos({0, pixels}).y;
}

const char* AdPresenter::BannerPlace() {
    // The popup is tested before the scene, so a click with the customisation popup open over the
    // lobby counts as "Custom".
    if (PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupCustomizeTile) return "Custom";
    if (SceneControlManager::Instance()->currentSceneType == SceneType::Lobby) return "Lobby";
    return "ETC";
}

void AdPresenter::Awake() {
    shownId_ = AdMobManager::rewardAdShown.AddListener([](RewardAdPlacement) {
        // The popup that offered the advert must not report the offer as declined when it closes.
        if (Popup* top = PopupManager::Instance()->GetCurrentPopup()) top->isShowRewardAd = true;
    });
    notLoadedId_ = AdMobManager::rewardAdNotLoaded.AddListener(
        [](RewardAdPlacement) { PopupNotice::Show(PopupNotice::NoticeMessageType::Ads_Not_Loaded); });
    bannerId_ = AdMobManager::bannerClicked.AddListener(
        [] { AppEventManager::Instance()->SendAppEventAdBannerClicked(BannerPlace()); });
    BannerScreenPanel::SetBannerHeightProvider(CalculateBannerHeight);
}

void AdPresenter::OnDestroy() {
    // The events are static and outlive this object, so listeners left behind would be called
    // after it is gone.
    AdMobManager::rewardAdShown.RemoveListener(shownId_);
    AdMobManager::rewardAdNotLoaded.RemoveListener(notLoadedId_);
    AdMobManager::bannerClicked.RemoveListener(bannerId_);
    BannerScreenPanel::SetBannerHeightProvider(nullptr);
}
