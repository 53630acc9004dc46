#pragma once
#include <functional>
#include <string>

#include "gameplay/GameManager.h"
#include "gameplay/GameRunResult.h"
#include "gameplay/JudgementType.h"
#include "platform/core/Tween.h"

class GameBoard_JudmentLine;
class Text;

// Scores a run by timing: each pressed tile is judged against the judgement line, Perfects build a combo
// that raises their worth, and long tiles add their hold points. On its own it plays a whole run: a
// slow-mode clear ends the run, the fast mode starts the song over, and the end is reported as a result.
class GameManager_JudgementLine : public GameManager {
public:
    void Awake() override;

    void Init() override;
    void AddAdditionalScore(int score) override;
    void ClearTile(Tile* tile) override;
    void GameRevive(ContinueCostType continueCostType) override;
    void OnSongClear() override;
    void GameEndAction() override;

    // The run's figures so far.
    GameRunResult GetRunResult() const;

    int currentCombo = 0;
    int currentScore = 0;
    GameBoard_JudmentLine* gameBoard_judgementLine = nullptr;

    Text* textJudgement = nullptr;
    Text* textScore = nullptr;
    Text* textCombo = nullptr;

    int perfectCount = 0;
    int greatCount = 0;
    int coolCount = 0;
    // Fast-mode passes after which a run that is being played on its own counts as cleared; 0 plays on.
    int fastPassLimit = 0;
    // Called once when a run ends; when set, the run's end does not leave the scene.
    std::function<void(const GameRunResult&)> onRunEnd;

protected:
    bool runCleared = false;
    bool resultReported = false;
    // The judgement text's pop, made once and replayed.
    Tweener judgementPop;

private:
    void PlayTextJudgementAniamtion();
    void PlayTextScoreAnimation() {}
    void ShowScore();
};
