#include "gameplay/GameBoard_JudmentLine.h"

#include <cmath>

#include "gameplay/Tile.h"
#include "platform/ui/RectTransform.h"

void GameBoard_JudmentLine::SetBoardData(const Song& song, int lineCount) {
    GameBoard::SetBoardData(song, lineCount);
    SetJudgementLinePos();
}

void GameBoard_JudmentLine::SetJudgementLinePos() {
    if (!judmentLine) return;
    // The line hangs from its top edge, which is the height the judgement measures against.
    judmentLine->SetOffsetMax({judmentLine->anchoredPosition.x, tileHeight});
}

float GameBoard_JudmentLine::GetJudgementDistance(const Tile* tile) const {
    const float h = tileHeight;
    const float ty = tile->transform()->localPosition().y;
    // Judged where the board stood when the press arrived, not where the frame that handles it finds it.
    const float y = tile->pressTime ? BoardYAt(*tile->pressTime) : BoardY();
    return std::fabs(ty + y + 0.5f * h - h) / h;
}

JudgementType GameBoard_JudmentLine::GetJudgement(const Tile* tile) const {
    const float d = GetJudgementDistance(tile);
    if (d <= 0.2f) return JudgementType::Perfect;
    if (d <= 0.4f) return JudgementType::Great;
    return JudgementType::Cool;
}
