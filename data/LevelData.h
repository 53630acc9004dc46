#pragma once
#include <cstdint>
#include <vector>

#include "data/RewardData.h"

// A player level: the EXP to the next level and the rewards for reaching it (none to two).
struct LevelData {
    int32_t level = 0;
    int32_t nextExp = 0;
    std::vector<RewardData> rewards;
};
