#pragma once
#include <cstdint>

#include "data/GameDataTypes.h"

// One reward: of a level, a spin slot or a puzzle piece.
struct RewardData {
    RewardType rewardType = RewardType::None;
    int32_t amount = 0;

    constexpr RewardData() = default;
    constexpr RewardData(RewardType type, int32_t amount_) : rewardType(type), amount(amount_) {}
    constexpr bool operator==(const RewardData&) const = default;
};
