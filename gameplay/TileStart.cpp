#include "gameplay/TileStart.h"

#include "data/LocalizingStringManager.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameManager.h"
#include "gameplay/SongData.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerDataManager.h"

void TileStart::SetStartData(const GameMode& mode_) {
    mode = mode_;
    LocalizingStringManager* lang = LocalizingStringManager::Instance();
    textGameModeValue = lang->GetLangValue(std::string("Game_Mode_") + ModeTypeName(mode.type));
    const SongData* song = GameManager::GetGameSong();
    const int best = PlayerDataManager::Instance()->GetBestScore(mode.type, song ? song->id : 0);
    textBestScoreValue = lang->GetLangValueParam("Tile_Start_Best_Score", static_cast<long long>(best));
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
