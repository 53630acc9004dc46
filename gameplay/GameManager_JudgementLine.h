#pragma once
#include "gameplay/GameManager.h"
#include "gameplay/JudgementType.h"
#include "platform/core/Tween.h"

class GameBoard_JudmentLine;
class Text;

// Scores a run by timing: each pressed tile is judged against the judgement line, Perfects build a combo
// that raises their worth, and long tiles add their hold points.
class GameManager_JudgementLine : public GameManager {
public:
    void Awake() override;

    void Init() override;
    void AddAdditionalScore(int score) override;
    void ClearTile(Tile* tile) override;
    void GameRevive(ContinueCostType continueCostType) override;

    int currentCombo = 0;
    int currentScore = 0;
    GameBoard_JudmentLine* gameBoard_judgementLine = nullptr;

    Text* textJudgement = nullptr;
    Text* textScore = nullptr;
    Text* textCombo = nullptr;

    int perfectCount = 0;
    int greatCount = 0;
    int coolCount = 0;

protected:
    // The judgement text's pop, made once and replayed.
    Tweener judgementPop;

private:
    void PlayTextJudgementAniamtion();
    void PlayTextScoreAnimation() {}
    void ShowScore();
};
