#pragma once
#include <cstdint>

// Enumerations shared by the tables, the save record and the song list.
enum class UnlockType : int32_t { Free = -1, Jewel = 0, AD = 1, Puzzle = 2 };
enum class TagType : int32_t { None = -1, Hot = 0, New = 1 };
enum class Difficulty : int32_t { Easy = 0, Normal = 1, Hard = 2 };
enum class RewardType : int32_t { None = 0, Jewel = 1, Exp = 2, Puzzle = 3 };
