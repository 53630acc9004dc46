#pragma once
#include <cstdint>

// How a revive was paid for (reported by analytics); the game itself revives only through an advert.
enum class ContinueCostType : int32_t { Jewel = 0, AD = 1, Free = 2 };
