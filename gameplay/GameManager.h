#pragma once
#include <optional>

#include "data/chart/ContinueCostType.h"
#include "data/chart/GameMode.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/Sequence.h"
#include "progression/SessionData.h"

class SongData;
class Tile;
class GameBoard;

// Runs one visit to the game scene: sets the board up for the chosen song, starts a run from a start
// tile, drives the board every frame, raises the tempo at the speed-up rows, and handles game over,
// revive and resuming through a restart tile. Game modes override the virtual steps.
class GameManager : public MonoSingleton<GameManager> {
public:
    // The scene's controller, or none (never makes one).
    static GameManager* Current() { return InstanceIfExists(); }

    void Start() override;
    void OnApplicationPause(bool paused) override;

    virtual void Init();
    virtual void GameOverAction();
    virtual void GameEndAction();
    virtual void GameStart(const GameMode& mode);
    virtual void AddAdditionalScore(int score) {}
    virtual void ClearTile(Tile* tile);
    virtual void OnSpeedUp() {}
    virtual void OnSongClear();
    virtual void GameRevive(ContinueCostType continueCostType);
    // A live run has just been paused (its restart tile placed).
    virtual void OnRunPaused() {}

    // The song chosen in the lobby; kept across scene loads, owned by the song table.
    static void SetGameSong(SongData* song) { currentSong = song; }
    static SongData* GetGameSong() { return currentSong; }
    ModeType GetGameModeType() const { return currentMode ? currentMode->type : ModeType::Slow; }
    // Ends the run at a missed or wrongly pressed row: stops play and runs the game-over sequence.
    void GameOver(int row);
    void SpeedUp(int row);
    void SongClear();
    void GameEnd();
    // Clears the pressed tiles and places a restart tile below the first pending one.
    void SetGameRestart();
    // Stops a live run and leaves a restart tile (the app going to the background, the window losing
    // focus, Escape); does nothing while not playing.
    void PauseRun();
    // Resumes the run (pressed restart tile).
    virtual void GameReStart();
    // A live run was stopped by PauseRun and waits at its restart tile.
    bool IsRunPaused() const { return runPaused_; }
    // How far through the song the tile lies, counting complete passes (2.0 at the last row of pass two).
    float GetTileProgress(const Tile* tile) const;

    // Runs the game-over sequence for a row directly (the board's wrong-press handling).
    void StartGameOverSequence(int row);
    bool IsGameOverSequenceRunning() const { return gameOverSequence.IsRunning(); }

    std::optional<GameMode> currentMode;
    bool isStartGame = false;
    bool isPlaying = false;
    bool isEndGame = false;
    int speedUpCount = 0;
    int songClearCount = 0;
    int reviveCount = 0;

protected:
    GameBoard* Board() const;
    // The player's own notes are the only music of a run.
    static void StopPreview();
    // The run's song, held in the session so the reports below the game see the same one.
    static inline SongData*& currentSong = SessionData::gameSong;

private:
    void GameLoopStart();
    Sequence GameLoop();
    Sequence GameOverSequence(int row);

    bool runPaused_ = false;
    SequenceHandle gameLoopSequence;
    SequenceHandle gameOverSequence;
};
