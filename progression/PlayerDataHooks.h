#pragma once

#include "data/GameDataTypes.h"
#include "data/LevelData.h"
#include "platform/core/MulticastEvent.h"
#include "progression/UserData.h"

class SongData;
class TileData;

// What the player data tells the screens and the reports: the jewel counter and its fly-in, the
// level-up, puzzle and item-got popups, and the analytics events. Each part of the game that cares
// listens; every listener hears every event, whichever part was set up first.
struct PlayerDataHooks {
    // Jewels gained: fly them in from the viewport point (x, y) after `delay` s; report JEWEL_EARNED.
    MulticastEvent<int, EarnedBy, float, float, float> jewelGained;
    // Jewels spent: show `balance` at once; report JEWEL_CONSUMED.
    MulticastEvent<int, ConsumedBy, int> jewelUsed;
    // One or more levels gained: open the level-up popup for the level reached.
    MulticastEvent<const LevelData&> levelGained;
    // Puzzle pieces gained: open the puzzle popup.
    MulticastEvent<int, EarnedBy> puzzleGained;
    // A song became unlocked: report SONG_UNLOCKED and the first-unlock funnel step.
    MulticastEvent<const SongData&, LobbySonButtonPlacement> songUnlocked;
    // A skin became unlocked: report TILE_UNLOCKED and open the item-got popup.
    MulticastEvent<const TileData&, EarnedBy> tileUnlocked;
    // The selection was set (also to the same tile): report TILE_CHANGED.
    MulticastEvent<SelectTileType, int, SelectTileType, int> tileChanged;
    // A save did not reach the disk (already said on stderr): tell the player in the window.
    MulticastEvent<> saveFailed;
};
