/*
 * Carries a run through its states with the flags isStartGame, isPlaying and isEndGame. GameStart
 * and GameReStart set isPlaying and start GameLoop, which moves and refills the board once a frame
 * until that flag falls. Game over, pause and end clear the flag first and then do their own work.
 * Revive and pause leave a restart tile, and GameReStart resumes from it. Subclasses hook in at
 * the virtual steps and rely on the flags and counters already changed before each call.
 */
#include "gameplay/GameManager.h"

#include "audio/SongPlayManager.h"
#include "audio/SoundManager.h"
#include "data/chart/SongData.h"
#include "gameplay/GameBoard.h"
#include "gameplay/Tile.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "ui/SceneControlManager.h"

GameBoard* GameManager::Board() const {
    return GameBoard::Current();
}

void GameManager::StopPreview() {
    if (SongPlayManager* songs = SongPlayManager::InstanceIfExists(); songs && songs->currentPlaySong)
        songs->StopSong();
}

void GameManager::Start() {
    Init();
}

void GameManager::Init() {
    isEndGame = false;
    isStartGame = false;
    isPlaying = false;
    runPaused_ = false;
    currentMode.reset();
    speedUpCount = 0;
    songClearCount = 0;
    reviveCount = 0;
    // A preview started from the last result (its next-song row) must not sound over the new board.
    StopPreview();
    GameBoard* board = Board();
    if (!board) return;
    const Song* song = currentSong ? currentSong->GetSong() : nullptr;
    // A song whose chart cannot be read gives an empty board: lanes, but nothing to start.
    board->SetBoardData(song ? *song : Song{}, 4);
}

void GameManager::GameOverAction() {
    isPlaying = false;
    isEndGame = true;
    GameEndAction();
}

void GameManager::GameEndAction() {
    SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 0);
}

void GameManager::GameStart(const GameMode& mode) {
    StopPreview();
    currentMode = mode;
    isStartGame = true;
    isPlaying = true;
    if (GameBoard* board = Board()) {
        board->currentBPM = 0;
        board->goalBPM = static_cast<float>(mode.bpm);
    }
    SoundManager::Instance()->PlaySFX("sfx_ingame_start");
    GameLoopStart();
}

void GameManager::ClearTile(Tile* tile) {
    SpeedUp(tile->row);
}

void GameManager::OnSongClear() {
    if (GameBoard* board = Board()) board->ReStartBoard();
}

// Play does not resume here: isPlaying stays false until the restart tile leads to GameReStart, so
// the player gets time to get ready.
void GameManager::GameRevive(ContinueCostType) {
    ++reviveCount;
    SoundManager::Instance()->PlaySFX("sfx_game_revive");
    SetGameRestart();
}

void GameManager::GameLoopStart() {
    // A loop still waiting for its next frame must go first, or two loops would both move the
    // board in the same frame.
    gameLoopSequence.Stop();
    gameLoopSequence = StartSequence(GameLoop());
}

Sequence GameManager::GameLoop() {
    // Tested once a frame, so clearing isPlaying during a pass lets that pass finish and ends the
    // loop at the next test. GameStart and GameReStart must therefore set the flag before starting
    // the loop.
    while (isPlaying) {
        GameBoard* board = Board();
        if (!board) co_return;
        board->MoveBoard();
        board->DeleteOutTile();
        board->CreateNewTile();
        if (board->IsSongEnd()) {
            ++songClearCount;
            OnSongClear();
        }
        co_await NextFrame{};
    }
}

void GameManager::SpeedUp(int row) {
    const Song* song = currentSong ? currentSong->GetSong() : nullptr;
    // A chart without speed-up rows never speeds up.
    if (!song || song->speedUpRowList.empty() || !currentMode) return;
    const std::vector<int32_t>& rows = song->speedUpRowList;
    const int n = static_cast<int>(rows.size());
    // The count picks the next speed-up row and wraps over the list. With rows 10, 20, 30 and four
    // speed-ups done, 4 % 3 = 1 waits for row 20, and 4 / 3 = 1 below asks for one completed pass.
    if (row < rows[static_cast<size_t>(speedUpCount % n)]) return;
    // Keeps the wrapped row for the next pass. After the third speed-up at row 30 the next target
    // is row 10 again, which row 30 already exceeds; 3 / 3 = 1 holds it back while songClearCount
    // is 0.
    if (songClearCount >= speedUpCount / n) {
        ++speedUpCount;
        if (GameBoard* board = Board()) board->goalBPM += static_cast<float>(currentMode->ppq);
        OnSpeedUp();
    }
}

void GameManager::SongClear() {
    ++songClearCount;
    OnSongClear();
}

void GameManager::GameOver(int row) {
    isPlaying = false;
    StartGameOverSequence(row);
}

void GameManager::StartGameOverSequence(int row) {
    gameOverSequence.Stop();
    gameOverSequence = StartSequence(GameOverSequence(row));
}

Sequence GameManager::GameOverSequence(int row) {
    GameBoard* board = Board();
    if (!board) co_return;
    board->currentBPM = 0;
    SoundManager::Instance()->PlaySFX("sfx_game_over");
    // In canvas units, like the rows it is measured against, so the fatal row lands mid-board on any
    // screen size.
    const float offset = (board->BoardRect()->rect().height - board->GetTileHeight()) * 0.5f;
    // The offset is half the height left over by one tile: a board 1280 high with tiles of 320
    // gives 480. The two-second wait starts only when this move has ended.
    co_await board->MoveBoardToRow(row, offset, true);
    co_await WaitSeconds{2.0f};
    GameOverAction();
}

void GameManager::GameEnd() {
    isPlaying = false;
    isEndGame = true;
    GameEndAction();
}

void GameManager::SetGameRestart() {
    GameBoard* board = Board();
    if (!board) return;
    board->RemoveClearedTile();
    // Read after the cleared tiles are gone and before the restart tile is added. The board is
    // then placed three rows lower in number, at row 9 for a current row of 12.
    const int r = board->GetCurrentRow();
    board->GenerateReStartTile();
    // Run to its end at once: without animation the board is simply put in place.
    Sequence move = board->MoveBoardToRow(r - 3, 0, false);
    StartSequence(std::move(move));
    GC::Collect();
}

void GameManager::GameReStart() {
    isPlaying = true;
    runPaused_ = false;
    GameLoopStart();
}

float GameManager::GetTileProgress(const Tile* tile) const {
    GameBoard* board = Board();
    const float last = board ? static_cast<float>(board->GetLastNoteRow()) : 0.0f;
    // A board without note rows has no progress within a pass.
    if (last <= 0) return static_cast<float>(songClearCount);
    // With a last note row of 100, row 50 in the second pass gives 0.5 + 1 = 1.5.
    return static_cast<float>(tile->row) / last + static_cast<float>(songClearCount);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) PauseRun();
}

void GameManager::PauseRun() {
    // Also absorbs repeated pauses, such as lost focus followed by the app going to the
    // background, which would otherwise each place a restart tile.
    if (!isPlaying) return;
    isPlaying = false;
    runPaused_ = true;
    SetGameRestart();
    OnRunPaused();
}
