#pragma once

#include "data/GameDataTypes.h"
#include "gameplay/GameManager_JudgementLine.h"
#include "gameplay/GameRunResult.h"
#include "platform/core/Math.h"
#include "platform/core/MulticastEvent.h"
#include "platform/core/Tween.h"

class GameObject;
class Image;
class Text;

// The controller of the game scene: a slow run ends with the song, a fast run restarts the song at an
// ever higher tempo. Turns speed-ups into a tier, computes the jewels and experience a run earns and
// credits them when the run is settled, shows comments and the tier during play, fades a background in
// with the song's progress, opens the game-over popup after a miss and the result popup at the end.
class GameManager_Normal : public GameManager_JudgementLine {
public:
    static constexpr int kMaxTier = 6;
    // Tiers above this earn no more.
    static constexpr int kRewardTierCap = 3;
    static constexpr float kTierDisplaySeconds = 3.0f;

    // The lobby list the song was started from (reported with the game start).
    static void SetPlayPlacement(LobbySonButtonPlacement placement) { playPlacement = placement; }
    static LobbySonButtonPlacement GetPlayPlacement() { return playPlacement; }
    // Interstitials are shown on even-numbered runs of this program run.
    static bool IsInterstitialRun();

    // The rewards table by difficulty and tier.
    static int GainJewelCount(Difficulty difficulty, int tier);
    static int GainExpCount(Difficulty difficulty, int tier);

    void Start() override;

    void Init() override;
    void GameOverAction() override;
    void GameEndAction() override;
    void GameStart(const GameMode& mode) override;
    void ClearTile(Tile* tile) override;
    void OnSpeedUp() override;
    void OnSongClear() override;
    void GameRevive(ContinueCostType continueCostType) override;
    void GameReStart() override;
    void OnRunPaused() override;
    void OnEnable() override;
    void OnDisable() override;
    // Escape with no popup open: pauses a live run; from a paused run or the board before the start it
    // goes to the lobby, as the LOBBY button does.
    void OnEscape();

    int GetTier() const;
    int GetGainJewelCount() const;
    int GetGainExpCount() const;
    int GetReviveJewelCost() const { return 0; }
    void ShowTextComment(const char* key);
    void GoToLobby();

    // Settles the ended run once: stores the best score and tier and credits its jewels (flying from
    // `jewelEffectStart`, a viewport point) and experience. Later calls return the same record and
    // credit nothing. This is what the result screen calls when it opens.
    const GameRunResult& SettleResult(Vector2 jewelEffectStart);
    bool IsResultSettled() const { return resultSettled; }
    // The run's figures so far (rewards and best mark are filled once the result is settled).
    GameRunResult GetRunResult() const;

    Text* textComment = nullptr;
    GameObject* tierUI = nullptr;
    GameObject* buttonHome = nullptr;
    Image* afterBackground = nullptr;

    // Raised once when the run's result has been settled (the direct launcher keeps the result).
    MulticastEvent<const GameRunResult&> onResultSettled;

private:
    void OpenGameOverPopup();
    void OpenResultPopup();
    Sequence TierDisplay();

    static inline LobbySonButtonPlacement playPlacement = LobbySonButtonPlacement::ETC;

    int escapeListener_ = 0;
    Tweener textTweenSequence;
    bool resultSettled = false;
    bool runEndHandled = false;
    bool runCleared = false;
    GameRunResult settled;
};
