#pragma once
#include <optional>
#include <string>

#include "data/chart/GameMode.h"
#include "gameplay/GameRunResult.h"

class SongData;
struct GameScene;

// Straight into a run without the lobby: the game scene for a song, optionally played by the autoplay
// bot in a given mode, with the run's result kept when it has been settled.
class GameLaunch {
public:
    struct DirectStart {
        ModeType mode = ModeType::Slow;
        bool autoplay = false;
        // Fast-mode passes after which the bot misses on purpose; 0 lets it play on.
        int fastPasses = 0;
        // Leaves the tiles of this row to pass (a scripted miss); -1 for none.
        int missAtRow = -1;
        // The bot presses an empty lane instead of this note tile (counting from 1); 0 for none.
        int missAtTile = 0;
    };

    // Switches to the game scene for the song with that id (from the song table). False, with nothing
    // changed, when the table has no such song or its chart cannot be read.
    static bool StartDirect(int songId, const DirectStart& options, std::string* error = nullptr);
    static bool StartDirect(SongData* song, const DirectStart& options, std::string* error = nullptr);

    // Builds the game scene into the active scene at once and arms it like StartDirect (headless runs and
    // tests that do without the scene switcher).
    static GameScene BuildDirect(SongData* song, const DirectStart& options);

    // Plays a whole run on the fixed clock until its result is settled or maxFrames pass; the result, or
    // none when the run did not end in time.
    static std::optional<GameRunResult> RunHeadless(SongData* song, const DirectStart& options,
                                                    long maxFrames = 50L * 60 * 30);

    // Called by the game scene builder: arms the scene when a direct start is waiting for it.
    static void OnGameSceneBuilt(const GameScene& scene);

    static bool IsRunEnded() { return result_.has_value(); }
    static const std::optional<GameRunResult>& Result() { return result_; }
    static void Reset();

private:
    static void Arm(const GameScene& scene, const DirectStart& options);

    static inline std::optional<DirectStart> pending_;
    static inline std::optional<GameRunResult> result_;
};
