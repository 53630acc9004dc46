#include "gameplay/GameManager_JudgementLine.h"

#include <string>

#include "gameplay/GameBoard_JudmentLine.h"
#include "gameplay/SongData.h"
#include "gameplay/Tile.h"
#include "platform/ui/RectTransform.h"

void GameManager_JudgementLine::Awake() {
    gameBoard_judgementLine = dynamic_cast<GameBoard_JudmentLine*>(GameBoard::Current());
}

void GameManager_JudgementLine::Init() {
    GameManager::Init();
    currentScore = 0;
    currentCombo = 0;
    perfectCount = greatCount = coolCount = 0;
    runCleared = false;
    resultReported = false;
    textScoreValue = "0";
    textComboValue.clear();
    textJudgementValue.clear();
    ShowScore();
}

void GameManager_JudgementLine::ShowScore() {
    textScoreValue = std::to_string(currentScore);
    PlayTextScoreAnimation();
}

void GameManager_JudgementLine::AddAdditionalScore(int score) {
    currentScore += score;
    ShowScore();
}

void GameManager_JudgementLine::ClearTile(Tile* tile) {
    GameManager::ClearTile(tile);
    if (!gameBoard_judgementLine)
        gameBoard_judgementLine = dynamic_cast<GameBoard_JudmentLine*>(GameBoard::Current());
    const JudgementType j =
        gameBoard_judgementLine ? gameBoard_judgementLine->GetJudgement(tile) : JudgementType::Cool;
    textJudgementValue = JudgementTypeName(j);
    int points = 1;
    switch (j) {
        case JudgementType::Perfect:
            ++currentCombo;
            ++perfectCount;
            points = currentCombo > 2 ? 4 : 3;
            textComboValue = "x" + std::to_string(currentCombo);
            break;
        case JudgementType::Great:
            currentCombo = 0;
            ++greatCount;
            textComboValue.clear();
            points = 2;
            break;
        case JudgementType::Cool:
            currentCombo = 0;
            ++coolCount;
            textComboValue.clear();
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
    textComboValue.clear();
    textJudgementValue.clear();
}

void GameManager_JudgementLine::OnSongClear() {
    const bool fast = currentMode && currentMode->type == ModeType::Fast;
    if (fast && (fastPassLimit <= 0 || songClearCount < fastPassLimit)) {
        GameManager::OnSongClear();
        return;
    }
    // The slow mode ends with the song (as does a fast run played on its own for a set number of passes).
    runCleared = true;
    isPlaying = false;
    isEndGame = true;
    GameEndAction();
}

void GameManager_JudgementLine::GameEndAction() {
    if (!onRunEnd) {
        GameManager::GameEndAction();
        return;
    }
    if (resultReported) return;
    resultReported = true;
    onRunEnd(GetRunResult());
}

GameRunResult GameManager_JudgementLine::GetRunResult() const {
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
    r.cleared = runCleared;
    return r;
}

void GameManager_JudgementLine::PlayTextJudgementAniamtion() {
    if (textJudgement) textJudgement->localScale = {1, 1, 1};
}
