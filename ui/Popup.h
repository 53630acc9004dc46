#pragma once
#include <functional>

#include "ads_analytics/AdPlacements.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"
#include "ui/PopupType.h"

// Base of every dialog. The manager opens it from the pool, shows it on top of the stack and closes
// it again; subclasses override the steps below to add their own behaviour.
class CachedLayer;

class Popup : public Component {
public:
    // Written by every Open.
    PopupType type = PopupType::PopupNone;
    std::function<void()> closeEvent;
    bool isShowRewardAd = false;

    // Per-template settings.
    bool isTweening = true;
    bool useBackBlockClose = true;
    Color colorBackBlock{0, 0, 0, 0.78431f};
    bool isPlayOpenSound = true;
    bool isPlayCloseSound = true;
    bool canOverlapPopup = false;
    bool canBackButtonClose = true;
    RewardAdPlacement rewardAdPlacement = RewardAdPlacement::None;
    // The button Enter or Space presses while this popup is on top (its OK, Yes, Continue or Retry);
    // none when the popup has no main action.
    Ref<Button> mainButton;

    virtual void OnOpenAnimationStart() {}
    virtual void OnOpenAnimationEnd() {}
    // The tween that brings the popup on screen.
    virtual Tweener OpenAnimation();
    // Places the shared level and jewel displays while this popup is on top.
    virtual void SetUILayer() {}
    // The popup has become the top one (after opening, and when a popup above it closes).
    virtual void OnPopupShow() { SetUILayer(); }
    // The close action of the close control, the back key, the background tap and CloseAllPopup.
    virtual void OnPopupClose();
    // The back key while this popup is on top: its close action when canBackButtonClose, else nothing
    // (the key is swallowed). A popup whose "back" means more than closing overrides it.
    virtual void OnBackKey();
    // Enter or Space while this popup is on top: presses mainButton when it is shown and usable.
    virtual void OnConfirmKey();
    virtual void PlayOpenSound();
    virtual void PlayCloseSound();

    void PlayOpenAnimation();
    // Stops a running open animation and leaves the popup at its full size.
    void StopOpenAnimation();
    bool IsOpenAnimationPlaying() const { return openTween_.IsActive(); }

protected:
    void Awake() override;

private:
    // At full size the picture it was drawn from stays until the popup's drawing changes.
    void SettleLayer();

    Vector3 openScale_{1, 1, 1};
    Tweener openTween_;
    Ref<CachedLayer> layer_;
};
