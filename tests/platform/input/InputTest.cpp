#include "tests/support/RuntimeFixture.h"

class InputTest : public RuntimeFixture {};

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input::PointerDown(0, {10, 20});
    Input::PointerUp(0, {10, 20});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// A press is read where it landed even when the pointer moved on within the same frame.
TEST_F(InputTest, APressMovedWithinItsFrameIsSeenWhereItLandedThenMoves) {
    Input::PointerDown(0, {10, 20});
    Input::PointerMove(0, {60, 90});
    Input::PointerUp(0, {80, 100});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 20}));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{80, 100}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{70, 80}));
}

TEST_F(InputTest, TouchPhasesAndPrimaryPointer) {
    Input::PointerDown(1, {100, 100});
    Frames(1);
    Input::PointerDown(2, {300, 300});
    Input::PointerMove(1, {110, 130});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 30}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the second finger is not the primary pointer";
    EXPECT_EQ(Input::mousePosition(), (Vector2{110, 130}));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, KeysGoDownAndUpOncePerFrame) {
    Input::KeyDown(KeyCode::Escape);
    Input::KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// Events carry their arrival on the frame clock: given by the backend, or the clock of the frame they
// were pushed in; a release held back to the next frame keeps its own moment.
TEST_F(InputTest, EventsCarryTheirArrivalOnTheFrameClock) {
    Frames(3);
    const double frame = Time::timeAsDouble();
    Input::KeyDown(KeyCode::Space, frame + 0.005);
    Input::PointerDown(1, {10, 10});
    Input::PointerDown(2, {20, 20}, frame + 0.013);
    Input::PointerUp(2, {20, 20}, frame + 0.017);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_DOUBLE_EQ(Input::GetTouch(0).time, frame);
    EXPECT_DOUBLE_EQ(Input::GetTouch(1).time, frame + 0.013);
    EXPECT_DOUBLE_EQ(Input::GetKeyDownTime(KeyCode::Space), frame + 0.005);
    EXPECT_DOUBLE_EQ(Input::GetKeyDownTime(KeyCode::Return), 0);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(Input::GetTouch(1).time, frame + 0.017);
    EXPECT_DOUBLE_EQ(Input::GetKeyDownTime(KeyCode::Space), 0) << "only in the frame of the press";

    // The fixed clock has no real time: any moment reads as the current frame. The real clock counts
    // back from the current frame by the time since it started.
    EXPECT_DOUBLE_EQ(Runtime::Get().FrameClockAgo(0.5), Time::timeAsDouble());
    Runtime::Get().UseRealClock();
    Frames(1);
    const double now = Runtime::Get().FrameClockAgo(0);
    const double earlier = Runtime::Get().FrameClockAgo(0.004);
    EXPECT_GE(now, Time::timeAsDouble());
    EXPECT_NEAR(now - earlier, 0.004, 0.002);
    Runtime::Get().UseFixedClock(0.02);
}
