/*
 * Shows one game mode as a start tile and begins a run in that mode when pressed. SetStartData
 * belongs before the press, because it stores the mode that OnPointerDown hands to GameStart; it
 * also fills in whichever texts and pictures the tile has.
 */
#include "gameplay/TileStart.h"

#include <string>

#include "data/LocalizingStringManager.h"
#include "data/chart/SongData.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"

void TileStart::SetStartData(const GameMode& mode_) {
    mode = mode_;
    LocalizingStringManager* lang = LocalizingStringManager::Instance();
    // Through the localiser, so the texts also take the language's font face.
    if (textGameMode) lang->SetLangValue(textGameMode, std::string("Game_Mode_") + ModeTypeName(mode.type));
    if (textBestScore) {
        const SongData* song = GameManager::GetGameSong();
        const int best = PlayerDataManager::Instance()->GetBestScore(mode.type, song ? song->id : 0);
        lang->SetLangValueParam(textBestScore, "Tile_Start_Best_Score", static_cast<long long>(best));
    }
    // Fast alone has its own background and icon; every other mode shares the slow pair.
    const bool fast = mode.type == ModeType::Fast;
    if (tileImage) tileImage->sprite = fast ? backgroundFastMode : backgroundSlowMode;
    if (iconMode) {
        iconMode->sprite = fast ? IconFastMode : IconSlowMode;
        // Comes after the sprite is assigned, because the native size is taken from the current
        // sprite.
        iconMode->SetNativeSize();
    }
}

void TileStart::OnPointerDown(PointerEventData&) {
    GameManager* manager = GameManager::Current();
    // Tests isStartGame where Tile tests isPlaying: this press is what starts the run, so it must
    // work before play begins.
    if (isClearTile || !manager || manager->isStartGame) return;
    isClearTile = true;
    SetGroupAlpha(0.3f);
    manager->GameStart(mode);
    if (GameBoard* board = GameBoard::Current()) board->DeleteOtherTileInSameRow(this);
}

void TileStart::SetTileSize(float tileWidth, float tileHeight, int tileLength) {
    transform()->SetSize({2 * tileWidth, tileHeight * static_cast<float>(tileLength)});
}
