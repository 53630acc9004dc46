/*
 * Fills the result screen and carries out its buttons. SetData has the manager settle the run,
 * keeps the record in `result_` and sets the figures, the bonus button and the recommended song
 * from it. The bonus advert, retry and lobby actions follow from there. `resultSerial_` and
 * `bonusTaken_` are shared by SetData and the advert steps, and tie a reward that arrives later to
 * the result it was offered for.
 */
#include "gameplay/PopupGameResult.h"

#include <string>

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "audio/SoundManager.h"
#include "data/LocalizingStringManager.h"
#include "data/chart/SongData.h"
#include "gameplay/GameManager_Normal.h"
#include "gameplay/TierUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextTrim.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/PlayerDataManager.h"
#include "ui/JewelMainUI.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UserLevelMainUI.h"

namespace {
constexpr float kBonusJewelDelay = 0.5f;

// "+20": an amount earned. Appended rather than concatenated to a literal, which g++ 12 at -O2
// misreads as an overlapping copy.
std::string Gained(int amount) {
    std::string text(1, '+');
    text += std::to_string(amount);
    return text;
}

void ShowInterstitialOnEvenRun(InterstitialAdPlacement placement) {
    if (GameManager_Normal::IsInterstitialRun()) AdMobManager::Instance()->ShowInterstitial(placement);
}
}  // namespace

// Null when no manager is current or when it is of another kind; SetData then shows a result of
// zeros.
GameManager_Normal* PopupGameResult::Manager() {
    return dynamic_cast<GameManager_Normal*>(GameManager::Current());
}

// Takes what lies between the first and second dash, without outer spaces: "7 - Moon - Slow" gives
// "Moon". With a single dash it takes all that follows, and with none the whole text.
std::string PopupGameResult::SongNameOf(const std::string& songInfo) {
    const size_t dash = songInfo.find('-');
    if (dash == std::string::npos) return std::string(Trim(songInfo));
    const std::string rest = songInfo.substr(dash + 1);
    return std::string(Trim(rest.substr(0, rest.find('-'))));
}

const char* PopupGameResult::OpenSoundFor(int speedUpCount) {
    if (speedUpCount == 3) return "sfx_result_star_03";
    if (speedUpCount == 2) return "sfx_result_star_02";
    return "sfx_result_star_01";
}

void PopupGameResult::SetData() {
    // A new serial makes rewards still pending from an earlier result stale, and clearing the flag
    // gives this one its own bonus.
    ++resultSerial_;
    bonusTaken_ = false;
    SongData* song = GameManager::GetGameSong();
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (song) texts->SetTextString(textSongName.get(), SongNameOf(texts->GetSongInfo(song->id)));

    // Settling stores the best score and tier and credits the jewels (flying from their icon) and the
    // experience; the popup shows what was settled.
    GameManager_Normal* manager = Manager();
    const Vector2 jewelStart = PopupManager::Instance()->GetViewportPos(resultJewelStartObject.get());
    // The manager credits a run only once, so filling the popup again for the same run shows the
    // same record and pays nothing more.
    result_ = manager ? manager->SettleResult(jewelStart) : GameRunResult{};

    if (Text* t = textScore.get()) t->text = std::to_string(result_.score);
    if (GameObject* tag = bestTag.get()) tag->SetActive(result_.best);
    if (TierUI* tier = tierUI.get()) tier->SetTierUI(result_.tier);
    if (Text* t = textGainJewelCount.get()) t->text = Gained(result_.jewels);
    // The doubling is offered only where an advert can pay for it.
    const bool offered = AdMobManager::OffersRewardedVideos();
    if (Button* bonus = bonusJewelButton.get()) bonus->gameObject()->SetActive(offered);
    // Where adverts are offered but the run earned 0 jewels, the button stays visible, greyed out,
    // with the caption saying there is nothing to double.
    SetAdRewardButton(result_.jewels > 0 && offered);
    if (Text* caption = textBonusJewelButton.get())
        texts->SetLangValue(caption, result_.jewels > 0 ? "Popup_Game_Result_Bonus_Jewel"
                                                        : "Popup_Game_Result_Bonus_Nothing");
    // With nothing to double there is no advert offer to report as declined.
    isShowRewardAd = result_.jewels == 0 || !offered;
    if (Text* t = textGainExpCount.get()) t->text = Gained(result_.exp);
    if (Toggle* favorite = favoriteToggle.get())
        favorite->SetIsOnWithoutNotify(song && player->IsFavoriteSong(song->id));
    if (GameObject* slot = lobbySongButton.get()) {
        SongData* next = song ? player->GetRecommendSong(song) : nullptr;
        // The slot is filled by whoever listens to the event. Without a listener or a recommended
        // song it would stay blank, so it is hidden.
        const bool shown = next && showRecommendedSong.listenerCount() > 0;
        slot->SetActive(shown);
        if (shown) showRecommendedSong.Invoke(slot, next);
    }
}

void PopupGameResult::SetAdRewardButton(bool isInteractable) {
    if (Button* button = bonusJewelButton.get()) button->interactable = isInteractable;
    if (Image* image = ImagebonusJewelButton.get())
        image->sprite = isInteractable ? spriteAdButtonEnabled : spriteAdButtonDisabled;
}

void PopupGameResult::GetBonusJewelByAds() {
    if (bonusTaken_ || result_.jewels <= 0) return;
    // The advert may finish after the popup is gone or shows another result. The Ref covers the
    // first case and the serial the second: an offer made at serial 4 pays nothing once the serial
    // is 5. The amount is copied, so it stays the one offered.
    Ref<PopupGameResult> self(this);
    const int serial = resultSerial_;
    const int jewels = result_.jewels;
    AdMobManager::Instance()->ShowRewardAd(RewardAdPlacement::Result_Jewel, [self, serial, jewels] {
        PopupGameResult* popup = self.get();
        if (popup && popup->resultSerial_ == serial) popup->OnBonusRewarded(jewels);
    });
}

void PopupGameResult::OnBonusRewarded(int jewels) {
    // One bonus per result, however many adverts pay.
    if (bonusTaken_) return;
    bonusTaken_ = true;
    SetAdRewardButton(false);
    const Vector2 from = PopupManager::Instance()->GetViewportPos(bonusJewelStartObject.get());
    // Pays the settled amount a second time: a run that earned 20 brings 40 in all.
    PlayerDataManager::Instance()->GainJewel(jewels, EarnedBy::Reward_AD, from.x, from.y, kBonusJewelDelay);
}

void PopupGameResult::SetFavoriteCurrentSong(bool isOn) {
    if (const SongData* song = GameManager::GetGameSong())
        PlayerDataManager::Instance()->SetFavorite(song->id, isOn);
}

void PopupGameResult::RetryGame() {
    ShowInterstitialOnEvenRun(InterstitialAdPlacement::ResultAndRestart);
    OnPopupClose();
    // Retrying sets the manager up again within the same scene; only GoToLobby loads another.
    if (GameManager* manager = GameManager::Current()) manager->Init();
}

void PopupGameResult::GoToLobby() {
    SceneControlManager* scenes = SceneControlManager::Instance();
    // A second press while the switch runs would show a second advert for nothing.
    if (scenes->IsSwitching()) return;
    ShowInterstitialOnEvenRun(InterstitialAdPlacement::ResultToLobby);
    AppEventManager::Instance()->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_07BackToLobby);
    scenes->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 0);
}

// Acts as the lobby button does, including its guard against a switch already under way, so the
// back key can't leave the player on an ended board.
void PopupGameResult::OnBackKey() {
    GoToLobby();
}

Tweener PopupGameResult::OpenAnimation() {
    CanvasGroup* group = canvas.get();
    // Without a canvas group there is nothing to fade, so the base popup's animation is used.
    if (!group) return Popup::OpenAnimation();
    group->alpha = 1;
    return Tween::Alpha(group, 1.0f, 1.0f).From(0.0f);
}

void PopupGameResult::SetUILayer() {
    UserLevelMainUI::Instance()->SetUserLevelLayer(true);
    JewelMainUI::Instance()->SetJewelLayer(true);
}

void PopupGameResult::PlayOpenSound() {
    const GameManager* manager = GameManager::Current();
    // Reads the count from the manager and not from `result_`, so the sound doesn't depend on
    // SetData having run. No manager counts as 0 speed-ups.
    SoundManager::Instance()->PlaySFX(OpenSoundFor(manager ? manager->speedUpCount : 0));
}
