#include "ui/Popup.h"

#include "ads_analytics/AppEventManager.h"

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CachedLayer.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupManager.h"

void Popup::Awake() {
    // The size the popup is shown at, whatever scale an interrupted animation left behind.
    openScale_ = transform()->localScale;
    layer_ = gameObject()->AddComponent<CachedLayer>();
}

Tweener Popup::OpenAnimation() {
    RectTransform* rt = transform();
    // While it scales in, the popup is drawn from one picture of itself at full size.
    if (CachedLayer* layer = layer_.get()) layer->Freeze(openScale_);
    return Tween::Scale(rt, openScale_, 0.2f).From(Vector3::zero()).SetDelay(0.1f).SetEase(Ease::OutBack);
}

void Popup::PlayOpenAnimation() {
    StopOpenAnimation();
    OnOpenAnimationStart();
    if (!isTweening) {
        OnOpenAnimationEnd();
        return;
    }
    openTween_ = OpenAnimation();
    openTween_.OnComplete([this] {
        SettleLayer();
        OnOpenAnimationEnd();
    });
}

void Popup::StopOpenAnimation() {
    openTween_.Kill();
    transform()->localScale = openScale_;
    SettleLayer();
}

void Popup::SettleLayer() {
    if (CachedLayer* layer = layer_.get()) layer->Settle();
}

void Popup::OnBackKey() {
    if (canBackButtonClose) OnPopupClose();
}

void Popup::OnConfirmKey() {
    Button* button = mainButton.get();
    if (button && button->gameObject()->activeInHierarchy()) button->Press();
}

void Popup::OnPopupClose() {
    // Kept aside first: the close event may open this kind again, which rewrites the field.
    const std::function<void()> event = closeEvent;
    // An advert offer the player walked away from counts in the offer's conversion funnel.
    if (rewardAdPlacement != RewardAdPlacement::None && !isShowRewardAd)
        AppEventManager::Instance()->SendAppEventAdRewardConversionRate(RewardAdStep::PopupClose,
                                                                        rewardAdPlacement);
    PopupManager::Instance()->Close();
    if (event) event();
}

void Popup::PlayOpenSound() {
    SoundManager::Instance()->PlaySFX("sfx_button");
}

void Popup::PlayCloseSound() {
    SoundManager::Instance()->PlaySFX("sfx_button");
}
