#pragma once
#include <optional>
#include <string>

#include "gameplay/GameMode.h"
#include "gameplay/GameRunResult.h"

class SongData;
struct GameScene;

// Straight into a run without the lobby: the game scene for a song, optionally played by the autoplay
// bot in a given mode, with the run's result kept when it ends.
class GameLaunch {
public:
    struct DirectStart {
        ModeType mode = ModeType::Slow;
        bool autoplay = false;
        // Fast-mode passes after which the run counts as cleared; -1 takes the mode's song play count.
        int fastPasses = -1;
        // Leaves the tiles of this row to pass (a scripted miss); -1 for none.
        int missAtRow = -1;
    };

    // Switches to the game scene for the song with that id (from the song table). False, with nothing
    // changed, when the table has no such song or its chart cannot be read.
    static bool StartDirect(int songId, ModeType mode, bool autoplay, std::string* error = nullptr);
    static bool StartDirect(SongData* song, const DirectStart& options, std::string* error = nullptr);

    // Builds the game scene into the active scene at once and arms it like StartDirect (headless runs and
    // tests that do without the scene switcher).
    static GameScene BuildDirect(SongData* song, const DirectStart& options);

    // Plays a whole run on the fixed clock until it ends or maxFrames pass; the result, or none when the run
    // did not end in time.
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
