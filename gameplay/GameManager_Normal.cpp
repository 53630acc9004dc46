/*
 * Wraps the scored run in its reports, tier display, rewards and closing popups. A cleared Slow
 * song goes straight to GameEndAction; a game over first offers a revive where it can, and reaches
 * the same method through GameEnd. GameEndAction opens the result popup and is guarded by
 * runEndHandled, while SettleResult pays the rewards and is guarded by resultSettled. Init clears
 * both guards, so each visit to the scene can end and pay once.
 */
#include "gameplay/GameManager_Normal.h"

#include <algorithm>

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "data/LocalizingStringManager.h"
#include "data/chart/SongData.h"
#include "gameplay/GameBoard.h"
#include "gameplay/PopupGameOver.h"
#include "gameplay/PopupGameResult.h"
#include "gameplay/TierUI.h"
#include "gameplay/Tile.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "progression/SessionData.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneGame.h"

bool GameManager_Normal::IsInterstitialRun() {
    // GameStart has already counted the current run when GameEndAction asks, so a count of 1 shows
    // no advert and a count of 2 shows one.
    return SessionData::normalModePlayCount % 2 == 0;
}

int GameManager_Normal::GainJewelCount(Difficulty difficulty, int tier) {
    const int t = std::clamp(tier, 0, kRewardTierCap);
    // Tier 0, a run without a speed-up, earns nothing; without this line the fixed part of the
    // formula would still be paid. A clamped tier of 2 on Hard gives 18 + 4 = 22 jewels.
    if (t == 0) return 0;
    switch (difficulty) {
        case Difficulty::Easy:
            return 14 + t;
        case Difficulty::Normal:
            return 16 + 2 * t;
        case Difficulty::Hard:
            return 18 + 2 * t;
    }
    return 0;
}

int GameManager_Normal::GainExpCount(Difficulty difficulty, int tier) {
    const int t = std::clamp(tier, 0, kRewardTierCap);
    // As with jewels, the fixed part is paid only from tier 1 on: Normal gives 15 at tier 1 and 20
    // at tier 2.
    if (t == 0) return 0;
    switch (difficulty) {
        case Difficulty::Easy:
            return 5 + 5 * t;
        case Difficulty::Normal:
            return 10 + 5 * t;
        case Difficulty::Hard:
            return 15 + 5 * t;
    }
    return 5 * t;
}

void GameManager_Normal::Start() {
    Init();
    if (!textComment) return;
    RectTransform* rt = textComment->transform();
    rt->localScale = {0, 0, 0};
    // Built once and replayed from its start for every comment.
    textTweenSequence = Tween::NewSequence()
                            .Append(Tween::Scale(rt, 1.0f, 0.3f).SetEase(Ease::OutBack))
                            .Append(Tween::Scale(rt, 1.0f, 1.0f))
                            .Append(Tween::Scale(rt, 0.0f, 0.3f).SetEase(Ease::InBack))
                            .SetAutoKill(false);
    // Waits at its start until ShowTextComment restarts it. One run takes 1.6 seconds: 0.3 to
    // grow, 1.0 held by a tween from full size to full size, and 0.3 to shrink.
    textTweenSequence.Pause();
}

void GameManager_Normal::Init() {
    GameManager_JudgementLine::Init();
    resultSettled = false;
    runEndHandled = false;
    runCleared = false;
    settled = {};
    if (buttonHome) buttonHome->SetActive(true);
    if (afterBackground) afterBackground->color = {1, 1, 1, 0};
}

void GameManager_Normal::GameStart(const GameMode& mode) {
    GameManager::GameStart(mode);
    if (buttonHome) buttonHome->SetActive(false);
    AppEventManager* events = AppEventManager::Instance();
    // Reported before the run is counted: the event carries the play count before this run.
    if (currentSong) events->SendAppEventGameStarted(*currentSong, mode.type, playPlacement);
    events->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_05TouchedStartTile);
    // Raised at the start of a run, so an abandoned run also shifts which later runs get the
    // interstitial.
    ++SessionData::normalModePlayCount;
    if (currentSong) PlayerDataManager::Instance()->AddPlayCount(currentSong->id);
}

void GameManager_Normal::ClearTile(Tile* tile) {
    GameManager_JudgementLine::ClearTile(tile);
    // The background fades in with progress: alpha 0.25 a quarter of the way through the first
    // pass. Later passes give values above 1, which the cap holds at fully opaque.
    if (afterBackground) afterBackground->color = {1, 1, 1, std::min(1.0f, GetTileProgress(tile))};
}

int GameManager_Normal::GetTier() const {
    // speedUpCount keeps rising in later passes of a Fast run, while the tier and the rewards
    // based on it stop at kMaxTier.
    return std::min(kMaxTier, speedUpCount);
}

int GameManager_Normal::GetGainJewelCount() const {
    return GainJewelCount(currentSong ? currentSong->difficulty : Difficulty::Easy, GetTier());
}

int GameManager_Normal::GetGainExpCount() const {
    return GainExpCount(currentSong ? currentSong->difficulty : Difficulty::Easy, GetTier());
}

void GameManager_Normal::ShowTextComment(const char* key) {
    if (!textComment) return;
    LocalizingStringManager::Instance()->SetLangValue(textComment, key);
    textComment->transform()->localScale = {0, 0, 0};
    // Restarting also cuts short a comment still on screen, so the new text grows from nothing.
    // The sequence is empty when Start has not built it.
    if (textTweenSequence.core()) textTweenSequence.Restart();
}

// SpeedUp raises the count before this call, so the step that reaches kMaxTier is still displayed
// and the ones after it are not.
void GameManager_Normal::OnSpeedUp() {
    // The tier display needs its star object; without one the score simply stays.
    if (speedUpCount <= kMaxTier && tierUI) StartSequence(TierDisplay());
}

Sequence GameManager_Normal::TierDisplay() {
    if (textScore) textScore->gameObject()->SetActive(false);
    tierUI->SetActive(true);
    if (TierUI* stars = tierUI->GetComponent<TierUI>()) stars->SetTierUI(GetTier());
    co_await WaitSeconds{kTierDisplaySeconds};
    // Overlapping displays are not cancelled: the first one to finish brings the score back.
    if (textScore) textScore->gameObject()->SetActive(true);
    if (tierUI) tierUI->SetActive(false);
}

void GameManager_Normal::OnSongClear() {
    // Fast mode has no finish: the board starts over and the run goes on. GameLoop has already
    // counted the pass, so songClearCount is 1 at the end of the first one.
    if (GetGameModeType() == ModeType::Fast) {
        ShowTextComment(songClearCount == 1 ? "Game_Normal_Comment_Endless"
                                            : "Game_Normal_Comment_More_Faster");
        GameManager::OnSongClear();
        return;
    }
    // Set before GameEndAction, because settling copies it into the result. Clearing isPlaying
    // also makes GameLoop stop at its next test.
    runCleared = true;
    isPlaying = false;
    isEndGame = true;
    GameEndAction();
}

// Unlike the base step, this leaves isEndGame false, since a revive may still continue the run.
// GameEnd sets it once the run is really over.
void GameManager_Normal::GameOverAction() {
    AppEventManager::Instance()->SendAppEventInitialLanchFunnel(
        InitialLaunchFunnelSteps::_06FirstPlayFinished);
    OpenGameOverPopup();
}

void GameManager_Normal::GameEndAction() {
    // A run ends once, whichever way reaches here first.
    if (runEndHandled) return;
    runEndHandled = true;
    if (IsInterstitialRun())
        AdMobManager::Instance()->ShowInterstitial(InterstitialAdPlacement::IngameToResult);
    if (currentSong) {
        const GameBoard* board = Board();
        AppEventManager::Instance()->SendAppEventGameEnded(*currentSong, GetGameModeType(), GetTier(),
                                                           GetGainJewelCount(), reviveCount, currentScore,
                                                           board ? board->goalBPM : 0.0f);
    }
    OpenResultPopup();
}

void GameManager_Normal::GameRevive(ContinueCostType continueCostType) {
    // The base call comes first because it raises reviveCount, so the event for the first revive
    // reports 1.
    GameManager_JudgementLine::GameRevive(continueCostType);
    if (!currentSong) return;
    const GameBoard* board = Board();
    AppEventManager::Instance()->SendAppEventGameContinued(*currentSong, GetGameModeType(), GetTier(),
                                                           reviveCount, board ? board->goalBPM : 0.0f,
                                                           continueCostType, GetReviveJewelCost());
}

void GameManager_Normal::OpenGameOverPopup() {
    // The count only waits for a revive by advert; with no advert to offer the run ends at once.
    if (!AdMobManager::OffersRewardedVideos()) {
        GameEnd();
        return;
    }
    auto* popup = PopupManager::Instance()->Open<PopupGameOver>(PopupType::PopupGameOver);
    if (popup) {
        popup->StartCount();
        return;
    }
    // Without its popup (no template) the run ends as the countdown would end it.
    GameEnd();
}

void GameManager_Normal::OpenResultPopup() {
    auto* popup = PopupManager::Instance()->Open<PopupGameResult>(PopupType::PopupGameResult);
    if (popup) {
        popup->SetData();
        return;
    }
    // Without its popup the run is still settled, so nothing it earned is lost.
    SettleResult({0.5f, 0.5f});
}

const GameRunResult& GameManager_Normal::SettleResult(Vector2 jewelEffectStart) {
    // Later calls get the stored result, so the rewards are not paid again when both a popup and
    // another caller settle the run.
    if (resultSettled) return settled;
    // Must come before resultSettled is set: from then on GetRunResult returns settled itself,
    // which would still be empty here.
    settled = GetRunResult();
    resultSettled = true;
    if (currentSong) {
        PlayerDataManager* player = PlayerDataManager::Instance();
        const int id = currentSong->id;
        // The best score is known only from this call, so a result read before settling does not
        // carry it yet.
        settled.best = player->ChangeBestScore(settled.mode, id, settled.score);
        player->ChangeBestTier(id, settled.tier);
        player->GainJewel(settled.jewels, EarnedBy::Game_Reward, jewelEffectStart.x, jewelEffectStart.y, 0);
        player->GainEXP(settled.exp);
    }
    // Invoked last, so listeners such as the one added by GameLaunch receive the result with its
    // best score, after the rewards are booked. It also fires without a song, when nothing is
    // paid.
    onResultSettled.Invoke(settled);
    return settled;
}

GameRunResult GameManager_Normal::GetRunResult() const {
    if (resultSettled) return settled;
    GameRunResult r;
    r.songId = currentSong ? currentSong->id : 0;
    r.mode = GetGameModeType();
    r.score = currentScore;
    r.perfect = perfectCount;
    r.great = greatCount;
    r.cool = coolCount;
    r.speedUps = speedUpCount;
    r.songClearCount = songClearCount;
    r.reviveCount = reviveCount;
    r.tier = GetTier();
    r.jewels = GetGainJewelCount();
    r.exp = GetGainExpCount();
    r.cleared = runCleared;
    return r;
}

void GameManager_Normal::GoToLobby() {
    SceneControlManager* scenes = SceneControlManager::Instance();
    // A second press during the dissolve must not start another scene load.
    if (scenes->IsSwitching()) return;
    scenes->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 0);
}

void GameManager_Normal::OnEnable() {
    // The event is static and the listener holds this object, so OnDisable has to remove it with
    // the kept handle, or Escape would still reach a disabled controller.
    escapeListener_ = SceneGame::escapePressed.AddListener([this] { OnEscape(); });
}

void GameManager_Normal::OnDisable() {
    SceneGame::escapePressed.RemoveListener(escapeListener_);
}

void GameManager_Normal::OnEscape() {
    // The first Escape in a live run pauses it. PauseRun leaves IsRunPaused true, so a second
    // Escape goes to the lobby, as does one before the run has started.
    if (isPlaying) {
        PauseRun();
        return;
    }
    // A run that ended or waits on its revive keeps to its popups and restart tile.
    if (IsRunPaused() || !isStartGame) GoToLobby();
}

void GameManager_Normal::OnRunPaused() {
    // The way out of a paused run, beside its restart tile.
    if (buttonHome) buttonHome->SetActive(true);
}

void GameManager_Normal::GameReStart() {
    // Takes back the button that OnRunPaused showed, so it cannot be pressed during play.
    if (buttonHome) buttonHome->SetActive(false);
    GameManager_JudgementLine::GameReStart();
}
