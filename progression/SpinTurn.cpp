/*
 * Plans one turn of the wheel by arithmetic alone: a slot is drawn once, and the step count, lit
 * positions, waits and resting place all follow from that slot and the ring size. An invalid turn
 * has zero steps, which makes its waits and duration zero too.
 */
#include "progression/SpinTurn.h"

#include <algorithm>
#include <cmath>

#include "data/SpinData.h"

SpinTurn::SpinTurn(int winningSlot, int positionCount)
    : winningSlot_(winningSlot), positionCount_(positionCount) {}

bool SpinTurn::CanTurn(const SpinData& wheel) {
    for (const auto& [no, slot] : wheel.slotList)
        if (slot.prob > 0) return true;
    return false;
}

SpinTurn SpinTurn::Draw(const SpinData& wheel) {
    // The table's draw falls back to the first slot when nothing has weight; the wheel gives nothing
    // it was not set up to give.
    const int slot = CanTurn(wheel) ? wheel.GetRandomSpinNum() : -1;
    return SpinTurn(slot, static_cast<int>(wheel.slotList.Count()));
}

bool SpinTurn::IsValid() const {
    return positionCount_ > 0 && winningSlot_ >= 1 && winningSlot_ <= positionCount_;
}

int SpinTurn::TotalSteps() const {
    // Slot 3 of 8 gives 3 + 8 * 7 = 59 steps; the last, step 58, lights 58 % 8 = 2, the landing
    // position.
    return IsValid() ? winningSlot_ + positionCount_ * rotateCount : 0;
}

int SpinTurn::PositionAt(int step) const {
    return positionCount_ > 0 ? step % positionCount_ : 0;
}

float SpinTurn::DelayAfter(int step) const {
    const int total = TotalSteps();
    if (total <= 0) return 0;
    const float progress = static_cast<float>(step + 1) / static_cast<float>(total);
    // The last step has progress 1 and waits the full 0.4 s; below a progress of about 0.6 the
    // curve falls under 0.03 s and the minimum holds.
    return std::max(slotMinDelay, std::pow(progress, dynamicSpeedStrength) * slotMaxDelay);
}

int SpinTurn::LandingPosition() const {
    return IsValid() ? winningSlot_ - 1 : -1;
}

float SpinTurn::TotalDuration() const {
    float sum = 0;
    for (int j = 0; j < TotalSteps(); ++j) sum += DelayAfter(j);
    return sum;
}

float SpinTurn::PositionAngle(int position, int positionCount) {
    if (positionCount <= 0) return 0;
    return -360.0f * static_cast<float>(position % positionCount) / static_cast<float>(positionCount);
}
