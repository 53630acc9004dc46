#pragma once

class SpinData;

// The timing and geometry of one turn of the prize wheel. The lit position steps round the ring,
// slowing along a fifth-power curve, and after `rotateCount` full rounds rests on the position of the
// slot drawn beforehand. Position i of the ring shows slot i + 1; position 0 is at the top and the
// positions follow clockwise.
class SpinTurn {
public:
    static constexpr int rotateCount = 7;
    static constexpr float dynamicSpeedStrength = 5.0f;
    static constexpr float slotMaxDelay = 0.4f;
    static constexpr float slotMinDelay = 0.03f;

    // A turn that lands on slot `winningSlot` (1 to positionCount) of a ring of `positionCount` positions.
    SpinTurn(int winningSlot, int positionCount);

    // Draws the winning slot of `wheel` by weight and plans the turn on a ring of one position per
    // slot. A wheel without slots, or with no slot of positive weight, gives a turn that is not valid:
    // such a wheel cannot be turned.
    static SpinTurn Draw(const SpinData& wheel);
    // Whether `wheel` has a slot that can be drawn.
    static bool CanTurn(const SpinData& wheel);

    // False when the ring is empty or the slot is not on it; such a turn has no steps.
    bool IsValid() const;
    int WinningSlot() const { return winningSlot_; }
    int PositionCount() const { return positionCount_; }
    int TotalSteps() const;
    // The position lit by step `step` (0-based).
    int PositionAt(int step) const;
    // The wait after step `step`, in seconds.
    float DelayAfter(int step) const;
    // The position lit when the turn ends: the winning slot's.
    int LandingPosition() const;
    // The time from the first step to the last step's wait being over.
    float TotalDuration() const;

    // The direction from the ring's centre to `position`, in degrees counter-clockwise from the top
    // (0 at the top, -90 at the right), so a pointer rotated by it points at the position.
    static float PositionAngle(int position, int positionCount);

private:
    int winningSlot_;
    int positionCount_;
};
