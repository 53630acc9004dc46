#include "data/SpinData.h"

#include "data/SheetData.h"
#include "platform/core/Random.h"

bool SpinData::AddSlot(const LobbySpinSheetData& sheetData) {
    SpinSlotData slot;
    slot.spinNo = sheetData.Spinno;
    slot.prob = sheetData.Prob;
    slot.rewardData = RewardData(sheetData.REWARDTYPE, sheetData.Rewardamount);
    return slotList.Add(sheetData.Spinno, slot);
}

int SpinData::SpinNumAt(float unit) const {
    if (slotList.Empty()) return -1;
    float total = 0;
    for (const auto& [no, slot] : slotList) {
        if (slot.prob > 0) total += slot.prob;
    }
    if (!(total > 0)) return slotList.At(0).second.spinNo;
    const float r = unit * total;
    float running = 0;
    int lastPositive = -1;
    for (const auto& [no, slot] : slotList) {
        if (!(slot.prob > 0)) continue;
        if (running <= r && r < running + slot.prob) return slot.spinNo;
        running += slot.prob;
        lastPositive = slot.spinNo;
    }
    // r at (or, by rounding of the running total, just past) the end of the range belongs to the
    // last slot that can be drawn.
    return lastPositive;
}

int SpinData::GetRandomSpinNum() const {
    // Random::Value is in [0, 1]; a draw of exactly 1 falls to the last slot above.
    return SpinNumAt(Random::Value());
}
