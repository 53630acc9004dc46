/*
 * Adds judgement, combo and score to the base run. ClearTile lets the base handle the speed-up,
 * asks the judgement-line board how well the tile was hit, and turns the answer into points,
 * counts and texts. Init resets all of these, while a revive keeps the score and counts and drops
 * only the combo.
 */
#include "gameplay/GameManager_JudgementLine.h"

#include <string>

#include "gameplay/GameBoard_JudmentLine.h"
#include "gameplay/Tile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Skips a missing label, so a scene can do without it, and writes only a changed value.
void SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}
void SetText(Text* text, const char* value) {
    if (text && text->text != value) text->text = value;
}
}  // namespace

void GameManager_JudgementLine::Awake() {
    gameBoard_judgementLine = dynamic_cast<GameBoard_JudmentLine*>(GameBoard::Current());
}

void GameManager_JudgementLine::Init() {
    GameManager::Init();
    currentScore = 0;
    currentCombo = 0;
    perfectCount = greatCount = coolCount = 0;
    ShowScore();
    SetText(textCombo, "");
    SetText(textJudgement, "");
}

void GameManager_JudgementLine::ShowScore() {
    SetText(textScore, std::to_string(currentScore));
    PlayTextScoreAnimation();
}

void GameManager_JudgementLine::AddAdditionalScore(int score) {
    currentScore += score;
    ShowScore();
}

void GameManager_JudgementLine::ClearTile(Tile* tile) {
    GameManager::ClearTile(tile);
    // Awake may have run before the board was there, so the lookup is repeated until it succeeds.
    if (!gameBoard_judgementLine)
        gameBoard_judgementLine = dynamic_cast<GameBoard_JudmentLine*>(GameBoard::Current());
    // Without a judgement-line board the tile counts as Cool and still earns its 1 point.
    const JudgementType j =
        gameBoard_judgementLine ? gameBoard_judgementLine->GetJudgement(tile) : JudgementType::Cool;
    SetText(textJudgement, JudgementTypeName(j));
    int points = 1;
    switch (j) {
        case JudgementType::Perfect:
            ++currentCombo;
            ++perfectCount;
            // The combo already includes this tile, so the bonus begins with the third Perfect in
            // a row: four of them earn 3 + 3 + 4 + 4 = 14.
            points = currentCombo > 2 ? 4 : 3;
            SetText(textCombo, "x" + std::to_string(currentCombo));
            break;
        case JudgementType::Great:
            currentCombo = 0;
            ++greatCount;
            SetText(textCombo, "");
            points = 2;
            break;
        case JudgementType::Cool:
            currentCombo = 0;
            ++coolCount;
            SetText(textCombo, "");
            points = 1;
            break;
    }
    currentScore += points;
    ShowScore();
    PlayTextJudgementAniamtion();
}

void GameManager_JudgementLine::GameRevive(ContinueCostType continueCostType) {
    GameManager::GameRevive(continueCostType);
    currentCombo = 0;
    SetText(textCombo, "");
    SetText(textJudgement, "");
}

void GameManager_JudgementLine::PlayTextJudgementAniamtion() {
    if (!textJudgement) return;
    RectTransform* rt = textJudgement->transform();
    rt->localScale = {1, 1, 1};
    // One tween kept for the whole visit and restarted, so a press does not build a new one.
    if (!judgementPop.core()) {
        // Automatic killing is off because a finished tween would otherwise be dropped, leaving
        // nothing for Restart on the next press.
        judgementPop = Tween::Scale(rt, 1.0f, 0.1f).From(0.5f).SetEase(Ease::OutBack).SetAutoKill(false);
        return;
    }
    judgementPop.Restart();
}
