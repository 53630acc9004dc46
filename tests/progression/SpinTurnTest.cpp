/*
 * Checks one spin turn as plain arithmetic, without a popup or frames: its number of steps, the
 * position and delay of each step, and the slot drawn from a weighted wheel. Slots count from 1
 * and positions from 0, so slot 3 rests on position 2.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/SheetData.h"
#include "data/SpinData.h"
#include "platform/core/Random.h"
#include "progression/SpinTurn.h"

namespace {
SpinData Wheel(const std::vector<float>& weights) {
    SpinData wheel;
    for (size_t i = 0; i < weights.size(); ++i) {
        LobbySpinSheetData row;
        row.Spintype = 0;
        row.Spinno = static_cast<int>(i) + 1;
        row.REWARDTYPE = RewardType::Jewel;
        row.Rewardamount = 10 * (static_cast<int>(i) + 1);
        row.Prob = weights[i];
        wheel.AddSlot(row);
    }
    return wheel;
}
}  // namespace

TEST(SpinTurn, EightPositionsDrawingSlotThreeGoSevenRoundsAndRestOnPositionTwo) {
    const SpinTurn turn(3, 8);
    ASSERT_TRUE(turn.IsValid());
    // 3 + 8 × 7 = 59 steps, numbered 0 to 58, and 58 mod 8 = 2 is the resting position.
    EXPECT_EQ(turn.TotalSteps(), 59);
    std::vector<int> visits(8, 0);
    for (int j = 0; j < turn.TotalSteps(); ++j) ++visits[turn.PositionAt(j)];
    // Seven rounds visit each position 7 times; the 3 steps left over add one visit to positions
    // 0, 1 and 2.
    EXPECT_EQ(visits, (std::vector<int>{8, 8, 8, 7, 7, 7, 7, 7}));
    EXPECT_EQ(turn.PositionAt(turn.TotalSteps() - 1), 2);
    EXPECT_EQ(turn.LandingPosition(), 2) << "position 2 shows slot 3";
}

TEST(SpinTurn, StepsSlowDownAlongTheFifthPowerCurve) {
    const SpinTurn turn(3, 8);
    EXPECT_FLOAT_EQ(turn.DelayAfter(0), 0.03f);
    EXPECT_FLOAT_EQ(turn.DelayAfter(58), 0.4f);
    // This agrees with 0.4 × (47 / 59)^5, about 0.128. The same formula would put the first step
    // near 0, where 0.03 is expected as the shortest delay.
    EXPECT_NEAR(turn.DelayAfter(46), 0.128f, 0.001f);
    for (int j = 1; j < turn.TotalSteps(); ++j) EXPECT_GE(turn.DelayAfter(j), turn.DelayAfter(j - 1)) << j;
    // Most of the ring flies by at the shortest step; the last rounds take most of the time.
    EXPECT_GT(turn.TotalDuration(), 3.0f);
    EXPECT_LT(turn.TotalDuration(), 6.0f);
}

TEST(SpinTurn, EveryDrawnSlotIsLandedOnAndPointedAt) {
    struct Case {
        int slot, positions, landing;
        float angle;
    };
    // The angle is minus the landing position times 360 / positions: -2 × 45 = -90 for slot 3 of
    // 8, -5 × 60 = -300 for slot 6 of 6.
    const std::vector<Case> cases = {
        {1, 8, 0, 0}, {3, 8, 2, -90}, {5, 8, 4, -180}, {8, 8, 7, -315}, {1, 1, 0, 0}, {6, 6, 5, -300},
    };
    for (const Case& c : cases) {
        const SpinTurn turn(c.slot, c.positions);
        ASSERT_TRUE(turn.IsValid()) << c.slot;
        EXPECT_EQ(turn.TotalSteps(), c.slot + c.positions * SpinTurn::rotateCount);
        EXPECT_EQ(turn.PositionAt(turn.TotalSteps() - 1), c.landing);
        EXPECT_EQ(turn.LandingPosition(), c.landing);
        EXPECT_FLOAT_EQ(SpinTurn::PositionAngle(turn.LandingPosition(), c.positions), c.angle);
    }
}

TEST(SpinTurn, ASlotNotOnTheRingCannotBeTurned) {
    for (const SpinTurn& turn : {SpinTurn(0, 8), SpinTurn(9, 8), SpinTurn(-1, 8), SpinTurn(1, 0)}) {
        EXPECT_FALSE(turn.IsValid());
        EXPECT_EQ(turn.TotalSteps(), 0);
        EXPECT_EQ(turn.LandingPosition(), -1);
    }
}

TEST(SpinTurn, DrawFollowsTheWeightsAndNeverGivesAWeightlessSlot) {
    // A fixed seed makes the draws repeat from run to run.
    Random::InitState(77);
    const SpinData wheel = Wheel({10, 0, 30, 60});
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) {
        const SpinTurn turn = SpinTurn::Draw(wheel);
        ASSERT_TRUE(turn.IsValid());
        EXPECT_EQ(turn.PositionCount(), 4);
        ++counts[turn.WinningSlot()];
    }
    EXPECT_EQ(counts[2], 0) << "a slot of weight 0 is never drawn";
    // The weights add up to 100, so weight 10 means a share of 0.1; the margin of 0.03 is 120
    // draws of 4000.
    EXPECT_NEAR(counts[1] / 4000.0, 0.1, 0.03);
    EXPECT_NEAR(counts[3] / 4000.0, 0.3, 0.03);
    EXPECT_NEAR(counts[4] / 4000.0, 0.6, 0.03);
}

TEST(SpinTurn, AWheelWithoutWeightOrSlotsCannotBeTurned) {
    EXPECT_FALSE(SpinTurn::Draw(Wheel({0, 0, 0})).IsValid());
    EXPECT_FALSE(SpinTurn::Draw(Wheel({})).IsValid());
    EXPECT_FALSE(SpinTurn::Draw(Wheel({-2, 0})).IsValid());
    EXPECT_TRUE(SpinTurn::Draw(Wheel({0, 0, 5})).IsValid());
    EXPECT_EQ(SpinTurn::Draw(Wheel({0, 0, 5})).WinningSlot(), 3);
}
