/*
 * Carries a tile through one use: SetData readies it, then either a press clears it or MissTile
 * reports the game over and starts it blinking. Both paths go through the current GameManager and
 * do nothing once isClearTile is set or while no game is playing. The flag stays set until Init
 * runs again.
 */
#include "gameplay/Tile.h"

#include "audio/SongPlayManager.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void Tile::Init() {
    isClearTile = false;
    pressTime.reset();
    SetGroupAlpha(1);
}

void Tile::SetData(const std::vector<Note>& notes, int col_, int row_, int length_) {
    ++useSerial;
    Init();
    // Assigning element by element keeps the storage of a recycled tile, so reuse does not allocate.
    noteList.clear();
    for (const Note& note : notes) noteList.push_back(note);
    col = col_;
    row = row_;
    length = length_;
}

float Tile::GetTileHeight() const {
    return tileImage ? tileImage->transform()->rect().height : transform()->rect().height;
}

void Tile::MissTile() {
    GameManager* manager = GameManager::Current();
    if (isClearTile || !manager || !manager->isPlaying) return;
    manager->GameOver(row);
    StartSequence(GameOverTileAnimation());
}

void Tile::OnPointerDown(PointerEventData& eventData) {
    GameManager* manager = GameManager::Current();
    GameBoard* board = GameBoard::Current();
    if (isClearTile || !manager || !manager->isPlaying || !board || !board->IsCurrentTile(this)) return;
    if (!noteList.empty()) SongPlayManager::Instance()->PlayChord_InGame(noteList);
    SetGroupAlpha(0.3f);
    // Set before ClearTile is called, so the manager receives a tile already marked as cleared,
    // and a second press on it is refused.
    isClearTile = true;
    pressTime = eventData.pressTime;
    manager->ClearTile(this);
}

void Tile::SetTileSize(float tileWidth, float tileHeight, int tileLength) {
    transform()->SetSize({tileWidth, tileHeight * static_cast<float>(tileLength)});
}

void Tile::SetTilePosition(float tileWidth, float tileHeight, int col_, int row_) {
    // Column 0, row 0 sits at the parent's local origin: with tiles of 180 by 300, column 2 and
    // row 5 give (360, 1500).
    transform()->SetLocalPosition(
        {static_cast<float>(col_) * tileWidth, static_cast<float>(row_) * tileHeight, 0});
}

Sequence Tile::GameOverTileAnimation() {
    // Each pass takes 0.4 seconds, so the blinking lasts about 1.6 seconds in all.
    for (int i = 0; i < 4; ++i) {
        co_await WaitSeconds{0.2f};
        SetGroupAlpha(0);
        co_await WaitSeconds{0.2f};
        SetGroupAlpha(1);
    }
}

void Tile::SetGroupAlpha(float alpha) {
    if (canvas) canvas->alpha = alpha;
}

float Tile::GetGroupAlpha() const {
    return canvas ? canvas->alpha : 1.0f;
}
