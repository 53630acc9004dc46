/*
 * Checks how a scroll rectangle moves its content under a drag, after a release and when told to
 * directly. The content's anchored y is what the tests measure: 0 shows the top, and 2000 - 600 =
 * 1400 shows the bottom end. Pointer events are posted one at a time with a frame stepped after
 * each, because the speed of a drag comes from movement spread over frames.
 */
#include <cmath>

#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/UiTestHelpers.h"

namespace {
// A vertical list: a 400 × 600 viewport with 2000-unit-tall content hanging from its top edge.
class UiScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage(canvas->gameObject(), "view", {-200, -300, 400, 600});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        RectTransform* content = GameObject::Create("content", view->gameObject())->transform();
        // Anchors and pivot on the viewport's top edge make y = 0 the start of the list, and a
        // larger y moves the content up. A sizeDelta of 0 across gives it the viewport's width.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 2000};
        scroll->content = content;
        // Lets the scroll rectangle run once with its content in place before a test sends input.
        Frames(1);
    }
    float y() const { return scroll->content->anchoredPosition.y; }
    ScrollRect* scroll = nullptr;
};
}  // namespace

TEST_F(UiScrollRectTest, AFlingKeepsMovingAndSlowsDown) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
    // Inside the viewport, which covers x 160 to 560 and y 340 to 940. The press gets a frame of
    // its own, so that the moves are measured from here.
    Input::PointerDown(0, {360, 500});
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        Input::PointerMove(0, {360, 500 + 60.0f * i});  // 60 px a frame upwards
        Frames(1);
    }
    // Five moves of 60 must give the full 300, with nothing lost at the start of the drag.
    EXPECT_NEAR(y(), 300, 1e-3f) << "the content follows the finger";
    EXPECT_GT(scroll->velocity().y, 1000) << "and has picked up its speed (3000 units/s)";
    // Released where the last move ended, so the movement that follows comes from the speed alone.
    Input::PointerUp(0, {360, 800});
    Frames(1);
    const float released = y();
    EXPECT_GT(released, 300);
    // The huge first step lets the first comparison pass; from then on each step is held against
    // the one before.
    float prevY = y(), prevStep = 1e9f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const float step = y() - prevY;
        EXPECT_GT(step, 0) << "keeps moving the same way";
        EXPECT_LT(step, prevStep) << "and slows down";
        prevStep = step;
        prevY = y();
    }
    Frames(400);
    // The speed must become exactly 0, not just very small, or the content would creep on for
    // ever.
    EXPECT_EQ(scroll->velocity().y, 0) << "comes to rest";
    EXPECT_GT(y(), released);
    EXPECT_LE(y(), 1400 + 1e-3f) << "never rests past the end";
}

TEST_F(UiScrollRectTest, PullingPastTheTopResistsAndSpringsBack) {
    Input::PointerDown(0, {360, 700});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Input::PointerMove(0, {360, 700 - 30.0f * i});
        Frames(1);
    }
    // The finger goes down 300 in all. Past the edge the content has to follow, but by less than
    // that.
    EXPECT_LT(y(), 0) << "pulled down past the top";
    EXPECT_GT(y(), -300) << "but less than the finger moved";
    Input::PointerUp(0, {360, 400});
    Frames(1);
    // Taken one frame after the release, as the point from which the way back is measured.
    const float pulled = y();
    Frames(5);
    EXPECT_GT(y(), pulled) << "moving back";
    Frames(50);
    EXPECT_NEAR(y(), 0, 0.5f) << "back at the top edge";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(UiScrollRectTest, NormalizedPositionAndStopMovement) {
    scroll->SetVerticalNormalizedPosition(0);
    // 1 is the top and 0 the bottom, so y is (1 - position) x 1400: 1400 at 0 and 700 at 0.5.
    EXPECT_NEAR(y(), 1400, 1e-3f) << "the bottom end";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 700, 1e-3f);
    int changes = 0;
    // Added after the positions were set, so only the movement caused by the speed below is
    // counted.
    scroll->onValueChanged.AddListener([&](Vector2) { ++changes; });
    scroll->SetVelocity({0, 2000});
    Frames(3);
    EXPECT_GT(changes, 0);
    scroll->StopMovement();
    const float at = y();
    Frames(3);
    // Compared exactly: any speed left after the stop would show within the three frames.
    EXPECT_EQ(y(), at);
}
