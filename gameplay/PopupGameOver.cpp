#include "gameplay/PopupGameOver.h"

#include <string>

#include "ads_analytics/AdMobManager.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GradientUI.h"
#include "ui/PopupManager.h"
#include "ui/PopupStyle.h"

void PopupGameOver::StartCount() {
    countSequence.Stop();
    count_ = 0;
    counting_ = true;
    ++adOffer_;
    countSequence = StartSequence(Count());
}

void PopupGameOver::OnPopupShow() {
    Popup::OnPopupShow();
    // Being covered by a popup that hides this one stopped the count with the object; it goes on from
    // the digit it had reached.
    ResumeCount();
}

void PopupGameOver::ResumeCount() {
    if (!counting_ || countSequence.IsRunning() || !gameObject()->activeInHierarchy()) return;
    countSequence = StartSequence(Count());
}

bool PopupGameOver::IsHeld() const {
    const PopupManager* popups = PopupManager::InstanceIfExists();
    if (popups && popups->GetCurrentPopup() != this) return true;
    // An advert in front of the game (the one this popup offers, above all) stops the clock for the
    // player, so the run must not run out behind it.
    const SimulatedAdOverlay* ad = SimulatedAdOverlay::Existing();
    return ad && ad->isShowing();
}

Sequence PopupGameOver::Count() {
    while (count_ < goResultSecond) {
        if (Text* t = textRemainCount.get()) t->text = std::to_string(goResultSecond - count_);
        co_await WaitSeconds{1.0f};
        if (!IsHeld()) ++count_;
    }
    counting_ = false;
    GameManager* manager = GameManager::Current();
    // Closed first: ending the run opens the result popup, which must not be the one closed.
    OnPopupClose();
    if (manager) manager->GameEnd();
}

void PopupGameOver::ReviveByAd() {
    if (!counting_) return;
    Ref<PopupGameOver> self(this);
    const int opening = ++adOffer_;
    AdMobManager::Instance()->ShowRewardAd(RewardAdPlacement::Continue, [self, opening] {
        PopupGameOver* popup = self.get();
        // A reward that pays after this offer's run has moved on revives nothing.
        if (popup && popup->adOffer_ == opening) popup->OnReviveRewarded();
    });
}

void PopupGameOver::OnReviveRewarded() {
    if (!counting_) return;
    counting_ = false;
    countSequence.Stop();
    OnPopupClose();
    if (GameManager* manager = GameManager::Current()) manager->GameRevive(ContinueCostType::AD);
}

GameObject* PopupGameOver::Build(GameObject* parent) {
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupGameOver", {600, 700}, "Popup_Game_Over_Title", false);
    auto* popup = frame.root->AddComponent<PopupGameOver>();
    popup->useBackBlockClose = false;
    popup->canBackButtonClose = false;
    popup->rewardAdPlacement = RewardAdPlacement::Continue;
    GameObject* panel = frame.panel->gameObject();

    Text* desc = PopupStyle::AddLocalizedText(panel, "Desc", "Popup_Game_Over_Desc", 32,
                                              TextAnchor::MiddleCenter, PopupStyle::kLavender);
    desc->transform()->Place({0.5f, 1}, {520, 90}, {0, -130}, {0.5f, 1});

    Image* ring = PopupStyle::AddImage(panel, "CountRing", "UI/glow", Color(1, 0.42f, 0.7f, 0.6f));
    ring->transform()->Place({0.5f, 1}, {250, 250}, {0, -220}, {0.5f, 1});
    Text* count = PopupStyle::AddText(ring->gameObject(), "RemainCount", 150, TextAnchor::MiddleCenter);
    count->transform()->StretchToParent();
    count->gameObject()->AddComponent<GradientUI>()->ChangeColor(Color32(255, 255, 255, 255),
                                                                 Color32(255, 176, 214, 255));
    popup->textRemainCount = count;

    Text* need = PopupStyle::AddText(panel, "NeedScore", 28, TextAnchor::MiddleCenter, PopupStyle::kLavender);
    need->transform()->Place({0.5f, 0}, {520, 40}, {0, 150}, {0.5f, 0});
    popup->textNeedScore = need;

    popup->mainButton =
        PopupStyle::AddButton(panel, "ContinueButton", "UI/button_pink", "Popup_Game_Over_Continue", {0, 40},
                              {340, 104}, [popup] { popup->ReviveByAd(); });
    return frame.root;
}
