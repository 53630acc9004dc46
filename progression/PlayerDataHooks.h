#pragma once
#include <functional>

#include "data/GameDataTypes.h"
#include "data/LevelData.h"
#include "progression/UserData.h"

class SongData;
class TileData;

// What the player data hands on to the screens and the reports: the jewel counter and its fly-in,
// the level-up, puzzle and item-got popups, and the analytics events. Each is set by the part of the
// game that owns it; an unset one is skipped.
struct PlayerDataHooks {
    // Jewels gained: fly them in from the viewport point (x, y) after `delay` s; report JEWEL_EARNED.
    std::function<void(int amount, EarnedBy earnedBy, float x, float y, float delay)> jewelGained;
    // Jewels spent: show `balance` at once; report JEWEL_CONSUMED.
    std::function<void(int amount, ConsumedBy consumedBy, int balance)> jewelUsed;
    // One or more levels gained: open the level-up popup for the level reached.
    std::function<void(const LevelData& reached)> levelGained;
    // Puzzle pieces gained: open the puzzle popup.
    std::function<void(int amount, EarnedBy earnedBy)> puzzleGained;
    // A song became unlocked: report SONG_UNLOCKED and the first-unlock funnel step.
    std::function<void(const SongData& song, LobbySonButtonPlacement placement)> songUnlocked;
    // A skin became unlocked: report TILE_UNLOCKED and open the item-got popup.
    std::function<void(const TileData& tile, EarnedBy earnedBy)> tileUnlocked;
    // The selection was set (also to the same tile): report TILE_CHANGED.
    std::function<void(SelectTileType fromType, int fromIndex, SelectTileType toType, int toIndex)>
        tileChanged;
    // A save did not reach the disk (already said on stderr): tell the player in the window.
    std::function<void()> saveFailed;
};
