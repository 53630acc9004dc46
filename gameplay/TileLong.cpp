#include "gameplay/TileLong.h"

#include <cmath>
#include <string>

#include "gameplay/GameBoard.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
void SetFillHeight(RectTransform* fill, float height) {
    if (!fill) return;
    const Vector2 size = fill->size();
    fill->SetSize({size.x, height});
}
}  // namespace

void TileLong::Init() {
    Tile::Init();
    SetGroupAlpha(1);
    textScoreValue.clear();
    if (textScore) textScore->SetActive(false);
    SetFillHeight(touchImage, 0);
    isTouching = false;
    glow = false;
}

void TileLong::OnPointerDown(const BoardPointerEvent&) {
    GameManager* manager = GameManager::Current();
    GameBoard* board = GameBoard::Current();
    if (isClearTile || !manager || !manager->isPlaying || !board || !board->IsCurrentTile(this)) return;
    StartSequence(Touching());
    isClearTile = true;
    manager->ClearTile(this);
}

void TileLong::OnPointerUp(const BoardPointerEvent&) {
    isTouching = false;
}

Sequence TileLong::Touching() {
    GameBoard* board = GameBoard::Current();
    isTouching = true;
    glow = true;
    const float fullHeight = GetTileHeight();
    float fillHeight = board->GetTileHeight() * 0.5f;
    SetFillHeight(touchImage, fillHeight);
    float passed = 0;
    const float total = (length - 1) * 0.25f + 0.125f;
    // Read once: a speed-up during the hold does not change how fast the hold is counted.
    const float speed = board->currentBPM / 120.0f;
    while (isTouching && passed <= total) {
        fillHeight = Mathf::MoveTowards(fillHeight, fullHeight, board->GetBoardSpeed());
        SetFillHeight(touchImage, fillHeight);
        passed += Time::deltaTime() * speed;
        co_await NextFrame{};
    }
    isTouching = false;
    glow = false;
    resultScore = static_cast<int>(std::trunc(passed * 4)) + 1;
    if (GameManager* manager = GameManager::Current()) manager->AddAdditionalScore(resultScore);
    textScoreValue = "+" + std::to_string(resultScore);
    if (textScore) textScore->SetActive(true);
    SetGroupAlpha(0.3f);
}
