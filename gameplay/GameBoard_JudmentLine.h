#pragma once
#include "gameplay/GameBoard.h"
#include "gameplay/JudgementType.h"

// The board with a judgement line one tile height above the bottom edge, against which presses are judged.
class GameBoard_JudmentLine : public GameBoard {
public:
    void SetBoardData(const Song& song, int lineCount) override;
    float GetJudgementLinePos() const { return tileHeight; }
    // Perfect within 0.2 tile heights of the line (centre of the tile's first row), Great within 0.4.
    JudgementType GetJudgement(const Tile* tile) const;
    // Distance of the tile's first-row centre from the line, in tile heights, at the moment of its press.
    float GetJudgementDistance(const Tile* tile) const;

    RectTransform* judmentLine = nullptr;

private:
    void SetJudgementLinePos();
};
