#pragma once
#include <cstdint>
#include <vector>

#include "data/chart/GameMode.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class GameBoard;
class Tile;

// Plays the board as a player would, through the same touch input: presses the start tile of its mode,
// then every tile in the frame in which the centre of its first row reaches the judgement line, holds
// long tiles to the end of their hold, and presses the restart tile when one waits. It can miss on
// purpose (an empty lane instead of a chosen tile, or after some fast-mode passes); once a run is over
// it leaves the game alone until the run is revived or a new
// board is set up (a retry).
class AutoplayBot : public Component {
public:
    void Awake() override;
    void Update() override;

    ModeType startMode = ModeType::Slow;
    // Tiles on this row are left alone (scripted misses); -1 presses everything.
    int missAtRow = -1;
    // Whether a waiting restart tile is pressed.
    bool pressRestartTile = true;
    // Presses an empty lane instead of this note tile (counting from 1); 0 presses every tile.
    int missAtTile = 0;
    // In the fast mode, presses an empty lane once this many passes are complete; 0 plays on.
    int fastPasses = 0;

    // Presses the bot has made so far.
    int pressCount() const { return pressCount_; }

private:
    struct Finger {
        int fingerId = 0;
        Ref<Tile> tile;
        uint32_t tileUse = 0;
        Vector2 screenPos;
        int downFrame = 0;
    };

    void ReleaseFinished();
    void PressDueTiles(GameBoard& board);
    void PressSpecialTiles(GameBoard& board);
    // Puts a finger down at a board point; `tile` (none for empty board space) is what it aims at.
    void PressAt(Tile* tile, Vector2 canvasPos, GameBoard& board);
    bool HasFinger(const Tile* tile) const;
    bool WantsMiss(const GameBoard& board) const;
    // A lane of the tile's row that no tile covers, or -1.
    int EmptyLane(const GameBoard& board, const Tile* tile) const;

    std::vector<Finger> fingers_;
    int nextFingerId_ = 1;
    int pressCount_ = 0;
    int tilePressCount_ = 0;
    bool gaveUp_ = false;
    int revivesSeen_ = 0;
};
