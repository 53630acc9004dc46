/*
 * Parses a script of pointer and wheel steps and plays it back one step at a time. AfterFrame
 * hands over the next step's input and the following Frames(1) makes it visible through Input, so
 * the two calls must alternate.
 */
#include <gtest/gtest.h>

#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "tests/support/RuntimeFixture.h"

namespace {
class InputScriptPointerStepsTest : public RuntimeFixture {};
}  // namespace

TEST_F(InputScriptPointerStepsTest, MoveDragsThePressedPointerAndWheelTurnsOverAPoint) {
    std::string error;
    auto script =
        InputScript::Parse("press 100 100\nmove 200 300\nrelease 200 300\nwheel -2.5 360 640\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 4u);
    EXPECT_EQ(script->steps[1].kind, InputScript::Step::Kind::Move);
    EXPECT_EQ(script->steps[3].kind, InputScript::Step::Kind::Wheel);
    // A wheel step keeps its turn in the seconds field, sign included.
    EXPECT_DOUBLE_EQ(script->steps[3].seconds, -2.5);

    InputScriptPlayer player(std::move(*script), {});
    player.AfterFrame(0.02);
    Frames(1);
    player.AfterFrame(0.02);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_LT(Vector2::Distance(Input::GetTouch(0).position, {200, 300}), 0.01f)
        << "the pressed pointer moved";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    player.AfterFrame(0.02);
    Frames(1);
    player.AfterFrame(0.02);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -2.5f);
    EXPECT_LT(Vector2::Distance(Input::hoverPosition(), {360, 640}), 0.01f);

    // These lack a point, hold a word for a number, lie outside the 720-wide canvas, or lack a y.
    for (const char* bad : {"wheel 2", "wheel x 1 1", "wheel 1 900 10", "move 10"}) {
        EXPECT_FALSE(InputScript::Parse(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}
