#include "ui/PopupLobbySpin.h"

#include <string>

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "audio/SoundManager.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "progression/UserData.h"
#include "ui/JewelMainUI.h"
#include "ui/LobbySpinWheel.h"
#include "ui/PopupManager.h"
#include "ui/PopupStyle.h"
#include "ui/RewardInfoUI.h"
#include "ui/UserLevelMainUI.h"

namespace {
constexpr int kFreeWheel = 0;
constexpr int kAdWheel = 1;
constexpr float kPauseAfterReward = 1.0f;
// During that pause the whole rim flashes this many times.
constexpr int kWinFlashes = 4;
// The rim's two halves of bulbs swap at most this often: the first steps of a turn come faster than a
// blink can be seen, so the chase only takes every step once the wheel has slowed down.
constexpr float kBulbSwapSeconds = 0.12f;

void ShowButton(Button* button, bool shown, bool usable) {
    if (!button) return;
    button->gameObject()->SetActive(shown);
    button->interactable = usable;
    if (CanvasGroup* group = button->gameObject()->GetComponent<CanvasGroup>())
        group->alpha = usable ? 1 : 0.45f;
}
}  // namespace

const char* PopupLobbySpin::AssessByName(AssessBy by) {
    switch (by) {
        case AssessBy::First_Popup:
            return "First_Popup";
        case AssessBy::Icon_In_Lobby:
            return "Icon_In_Lobby";
        case AssessBy::ETC:
            break;
    }
    return "ETC";
}

void PopupLobbySpin::SetData(AssessBy by) {
    // A pooled popup handed new data drops whatever its last opening left running.
    spinSequence.Stop();
    if (spining) UserLevelMainUI::Instance()->SetLockProfileOpen(false);
    spining = false;
    nextKindPending_ = false;
    if (LobbySpinWheel* ring = wheel.get()) ring->LightBulbs(true, true);
    assessBy = by;
    SetSpinData();
    LayOutRing();
    AppEventManager::Instance()->SendAppEventDailySpinOpen(SpinTypeName(spinType), AssessByName(assessBy));
}

SpinType PopupLobbySpin::OfferedSpinType() {
    const SpinType type = PlayerDataManager::Instance()->GetSpinType();
    // Advert turns need an advert network; without one the day's turns end with the free one.
    return type == SpinType::Ad && !AdMobManager::OffersRewardedVideos() ? SpinType::None : type;
}

void PopupLobbySpin::SetSpinData() {
    spinType = OfferedSpinType();
    const SpinData* wheelData =
        GameDataManager::Instance()->spinDataList.Find(spinType == SpinType::Free ? kFreeWheel : kAdWheel);
    spinData = wheelData ? *wheelData : SpinData();
    RefreshControls();
    // The advert offer of this popup applies only to an advert turn.
    isShowRewardAd = spinType != SpinType::Ad;
}

void PopupLobbySpin::RefreshControls() {
    const PlayerDataManager* player = PlayerDataManager::Instance();
    // The buttons stay in view during a turn, plainly not pressable.
    const bool canTurn = SpinTurn::CanTurn(spinData) && !spining;
    ShowButton(freeSpinButton.get(), spinType == SpinType::Free, canTurn);
    ShowButton(adSpinButton.get(), spinType == SpinType::Ad, canTurn);
    // Closing is refused during a turn; the close control says so by dimming.
    ShowButton(closeButton.get(), true, !spining);
    if (Text* none = noMoreSpinText.get()) none->gameObject()->SetActive(spinType == SpinType::None);
    if (Text* remain = remainText.get()) {
        const UserDailyData& daily = player->userData.dailyData;
        LocalizingStringManager* texts = LocalizingStringManager::Instance();
        remain->gameObject()->SetActive(spinType != SpinType::None);
        if (spinType == SpinType::Free)
            texts->SetLangValueParam(remain, "Popup_Lobby_Spin_Free_Remain", daily.freeSpinRemainCount);
        else
            // A plain count, as the free spins show theirs.
            texts->SetLangValueParam(remain, "Popup_Lobby_Spin_Ad_Remain", daily.adSpinRemainCount);
    }
}

void PopupLobbySpin::LayOutRing() {
    LobbySpinWheel* ring = wheel.get();
    if (!ring) return;
    const int count = static_cast<int>(spinData.slotList.Count());
    ring->SetPositionCount(count);
    rewardBackground.clear();
    rewardUIList.clear();
    for (int i = 0; i < count; ++i) {
        const LobbySpinWheel::Position& position = ring->PositionAt(i);
        RewardInfoUI* info = position.root->GetComponent<RewardInfoUI>();
        if (!info) {
            info = position.root->AddComponent<RewardInfoUI>();
            info->imageReward = position.icon;
            info->textAmount = position.amount;
        }
        // Position i shows slot i + 1; a slot number missing from the table leaves its plate empty.
        const SpinSlotData* slot = spinData.slotList.Find(i + 1);
        info->SetData(slot ? slot->rewardData : RewardData());
        if (!slot) position.amount->text.clear();
        rewardBackground.emplace_back(position.highlight);
        rewardUIList.emplace_back(info);
    }
}

void PopupLobbySpin::OnPressSpin() {
    // With no turn left the advert wheel is only on show: a late call turns nothing.
    if (spining || spinType == SpinType::None) return;
    const SpinTurn turn = SpinTurn::Draw(spinData);
    // A wheel that gives no slot it can show is not turned, and no turn is used.
    if (!turn.IsValid() || turn.PositionCount() != static_cast<int>(rewardUIList.size())) return;
    spinSequence.Stop();
    // The turn runs on the popup layer's manager: a reward's popup opening over this one hides it, and
    // the turn must still finish.
    spinSequence = PopupManager::Instance()->StartSequence(SpinSequence(turn));
}

void PopupLobbySpin::OnPressAdSpin() {
    if (spining) return;
    Ref<PopupLobbySpin> self(this);
    AdMobManager::Instance()->ShowRewardAd(RewardAdPlacement::Daily_Spin, [self] {
        if (PopupLobbySpin* popup = self.get(); popup && popup->gameObject()->activeInHierarchy())
            popup->OnPressSpin();
    });
}

Sequence PopupLobbySpin::SpinSequence(SpinTurn turn) {
    Ref<PopupLobbySpin> self(this);
    PlayerDataManager* player = PlayerDataManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    spining = true;
    RefreshControls();
    UserLevelMainUI::Instance()->SetLockProfileOpen(true);
    if (LobbySpinWheel* ring = wheel.get())
        for (int i = 0; i < ring->PositionCount(); ++i) ring->SetLit(i, false);

    sound->PlaySFX("sfx_spin_start");
    bool evenBulbs = true;
    float sinceSwap = 0;
    for (int j = 0; j < turn.TotalSteps(); ++j) {
        sound->PlaySFX("sfx_spin_pin");
        if (LobbySpinWheel* ring = wheel.get()) {
            // Off before on, so a ring of one position stays lit.
            if (j > 0) ring->SetLit(turn.PositionAt(j - 1), false);
            ring->SetLit(turn.PositionAt(j), true);
            ring->PointAt(turn.PositionAt(j));
            if (j > 0 && sinceSwap >= kBulbSwapSeconds) {
                evenBulbs = !evenBulbs;
                sinceSwap = 0;
            }
            ring->LightBulbs(evenBulbs, !evenBulbs);
        }
        sinceSwap += turn.DelayAfter(j);
        co_await WaitSeconds{turn.DelayAfter(j)};
        if (!self) co_return;
    }

    sound->PlaySFX("sfx_spin_reward");
    if (LobbySpinWheel* ring = wheel.get()) ring->LightBulbs(true, true);
    const int won = turn.WinningSlot();
    const SpinSlotData slot = *spinData.slotList.Find(won);
    const RewardInfoUI* icon = rewardUIList[turn.LandingPosition()].get();
    const Vector2 from =
        PopupManager::Instance()->GetViewportPos(icon ? icon->GetRewardImage() : gameObject());
    const SpinType used = spinType;
    player->GainReward(slot.rewardData, EarnedBy::DailySpin, from.x, from.y, 0);
    player->SpinComplete(used);
    AppEventManager::Instance()->SendAppEventDailySpinCollected(
        SpinTypeName(used), won, slot.rewardData.rewardType, slot.rewardData.amount);
    // The whole rim flashes for the win.
    for (int flash = 0; flash < 2 * kWinFlashes; ++flash) {
        co_await WaitSeconds{kPauseAfterReward / (2 * kWinFlashes)};
        if (!self) co_return;
        if (LobbySpinWheel* ring = wheel.get()) ring->LightBulbs(flash % 2 == 1, flash % 2 == 1);
    }

    spining = false;
    UserLevelMainUI::Instance()->SetLockProfileOpen(false);
    ShowNextTurnKind();
}

void PopupLobbySpin::ShowNextTurnKind() {
    if (OfferedSpinType() == spinType) {
        // Another turn of the same kind: the counter moves on, the popup stays.
        RefreshControls();
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    if (popups->GetCurrentPopup() != this) {
        nextKindPending_ = true;
        return;
    }
    nextKindPending_ = false;
    const AssessBy by = assessBy;
    OnPopupClose();
    if (auto* next = popups->Open<PopupLobbySpin>(PopupType::PopupLobbySpin)) next->SetData(by);
}

void PopupLobbySpin::OnPopupShow() {
    Popup::OnPopupShow();
    if (!nextKindPending_ || spining) return;
    // Uncovered by a closing popup: replaced once that close has finished.
    Ref<PopupLobbySpin> self(this);
    PopupManager::Instance()->StartSequence([](Ref<PopupLobbySpin> popup) -> Sequence {
        co_await NextFrame{};
        if (PopupLobbySpin* p = popup.get(); p && p->nextKindPending_ && !p->spining) p->ShowNextTurnKind();
    }(self));
}

void PopupLobbySpin::OnPopupClose() {
    if (spining) return;
    Popup::OnPopupClose();
}

void PopupLobbySpin::SetUILayer() {
    JewelMainUI::Instance()->SetJewelLayer(true);
    UserLevelMainUI::Instance()->SetUserLevelLayer(true);
}

void PopupLobbySpin::OnDestroy() {
    spinSequence.Stop();
    Popup::OnDestroy();
}

GameObject* PopupLobbySpin::Build(GameObject* parent) {
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupLobbySpin", {660, 1000}, "Popup_Lobby_Spin_Title", true);
    PopupLobbySpin* popup = frame.root->AddComponent<PopupLobbySpin>();
    popup->rewardAdPlacement = RewardAdPlacement::Daily_Spin;
    PopupStyle::BindClose(frame, popup);
    GameObject* panel = frame.panel->gameObject();

    Text* remain =
        PopupStyle::AddText(panel, "RemainText", 32, TextAnchor::MiddleCenter, PopupStyle::kLavender);
    remain->transform()->Place({0.5f, 1}, {560, 44}, {0, -126}, {0.5f, 1});
    popup->remainText = remain;

    GameObject* wheelArea = GameObject::Create("WheelArea", panel);
    wheelArea->transform()->Place({0.5f, 1}, {LobbySpinWheel::kDiameter, LobbySpinWheel::kDiameter},
                                  {0, -180}, {0.5f, 1});
    popup->wheel = LobbySpinWheel::Build(wheelArea);

    popup->freeSpinButton =
        PopupStyle::AddButton(panel, "FreeSpinButton", "UI/button_gold", "Popup_Lobby_Spin_Free", {0, 44},
                              {420, 116}, [popup] { popup->OnPressSpin(); });
    popup->adSpinButton =
        PopupStyle::AddButton(panel, "AdSpinButton", "UI/button_pink", "Popup_Lobby_Spin_Ad", {0, 44},
                              {420, 116}, [popup] { popup->OnPressAdSpin(); });
    popup->closeButton = frame.close;
    for (Button* b : {popup->freeSpinButton.get(), popup->adSpinButton.get(), frame.close})
        b->gameObject()->AddComponent<CanvasGroup>();
    Text* none = PopupStyle::AddText(panel, "NoMoreSpinText", 34, TextAnchor::MiddleCenter,
                                     PopupStyle::kLavender, true);
    LocalizingStringManager::Instance()->SetLangValue(none, "Popup_Lobby_Spin_No_More");
    none->transform()->Place({0.5f, 0}, {560, 130}, {0, 40}, {0.5f, 0});
    popup->noMoreSpinText = none;
    return frame.root;
}
