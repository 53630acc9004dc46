/*
 * Takes a press only while the game is not playing, the reverse of a tap tile, and marks itself
 * cleared before restarting so that a second press does nothing.
 */
#include "gameplay/TileRestart.h"

#include "gameplay/GameBoard.h"
#include "gameplay/GameManager.h"

void TileRestart::OnPointerDown(PointerEventData&) {
    GameManager* manager = GameManager::Current();
    GameBoard* board = GameBoard::Current();
    if (isClearTile || !manager || manager->isPlaying || !board || !board->IsCurrentTile(this)) return;
    isClearTile = true;
    SetGroupAlpha(0.3f);
    manager->GameReStart();
}
