/*
 * Feeds pointer and key events in between frames and checks what Input reports after each Frames()
 * call. Events take effect when a frame runs, and a press and release queued together are spread
 * over two frames so that neither is lost.
 */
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
    // An ended touch is reported for one frame and then removed.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchPhasesAndPrimaryPointer) {
    Input::PointerDown(1, {100, 100});
    Frames(1);
    Input::PointerDown(2, {300, 300});
    Input::PointerMove(1, {110, 130});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the last position: 110 - 100 and 130 - 100.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 30}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the second finger is not the primary pointer";
    EXPECT_EQ(Input::mousePosition(), (Vector2{110, 130}));
    Frames(1);
    // No event arrived for the first finger, but it is still held.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, KeysGoDownAndUpOncePerFrame) {
    Input::KeyDown(KeyCode::Escape);
    Input::KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The key counts as held in its first frame although its release is already queued.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}
