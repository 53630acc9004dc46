#pragma once
#include <cstdint>

#include "data/OrderedMap.h"
#include "data/RewardData.h"

struct LobbySpinSheetData;

// One slot of a spin wheel and its weight in the draw.
struct SpinSlotData {
    int32_t spinNo = 0;
    float prob = 0;
    RewardData rewardData;
};

// A spin wheel: its slots by slot number, in table order.
class SpinData {
public:
    OrderedMap<int32_t, SpinSlotData> slotList;

    // Adds a slot from a table row; a row for a slot number that is already present is ignored.
    // Returns whether the row was added.
    bool AddSlot(const LobbySpinSheetData& sheetData);

    // Draws a slot number with probability proportional to the slots' weights. Every draw yields a
    // slot of positive weight; a wheel whose weights are all zero (or negative) gives its first slot,
    // and only a wheel without slots gives -1.
    int GetRandomSpinNum() const;
    // The slot for a draw `unit` in [0, 1], as a fraction of the total weight.
    int SpinNumAt(float unit) const;
};
