#include "gameplay/TileStart.h"

#include "gameplay/GameBoard.h"
#include "data/LocalizingStringManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/SongData.h"
#include "progression/PlayerDataManager.h"
#include "platform/ui/RectTransform.h"

void TileStart::SetStartData(const GameMode& mode_) {
    mode = mode_;
}

void TileStart::OnPointerDown(const BoardPointerEvent&) {
    GameManager* manager = GameManager::Current();
    if (isClearTile || !manager || manager->isStartGame) return;
    isClearTile = true;
    SetGroupAlpha(0.3f);
    manager->GameStart(mode);
    if (GameBoard* board = GameBoard::Current()) board->DeleteOtherTileInSameRow(this);
}

void TileStart::SetTileSize(float tileWidth, float tileHeight, int tileLength) {
    transform()->SetSize({2 * tileWidth, tileHeight * tileLength});
}
