#pragma once
#include <cstdint>

// Enumerations shared by the tables, the save record and the song list.
enum class UnlockType : int32_t { Free = -1, Jewel = 0, AD = 1, Puzzle = 2 };
enum class TagType : int32_t { None = -1, Hot = 0, New = 1 };
enum class Difficulty : int32_t { Easy = 0, Normal = 1, Hard = 2 };
enum class RewardType : int32_t { None = 0, Jewel = 1, Exp = 2, Puzzle = 3 };

// Why jewels, unlock points or puzzle pieces were gained (reported with the gain).
enum class EarnedBy : int32_t {
    Game_Reward = 1,
    BonusTile = 2,
    Level_Up = 3,
    Reward_AD = 4,
    Gift_Box = 5,
    DailySpin = 6,
    Puzzle_Open = 7,
    Use_Jewel = 8,
    Gotcha = 9,
    ETC = 10
};
// Why jewels were spent.
enum class ConsumedBy : int32_t {
    Unlock_Song = 0,
    Unlock_Tile = 1,
    TileGotcha = 2,
    Add_Tile_Slot = 3,
    ETC = 4
};
// Which list a song button sits in, reported with plays and unlocks. The song button nests it under
// its own name.
enum class LobbySonButtonPlacement : int32_t { Music = 0, Favorite = 1, EndRecommend = 2, ETC = 3 };
