/*
 * Checks how anchors, pivots, offsets, scale and rotation turn into positions on the screen. Each
 * test sets the fields of a RectTransform under a canvas and compares its world corners, or a
 * converted point, with figures worked out by hand. World units here are screen pixels, while
 * sizes and anchored positions are in canvas units, so the two differ once the canvas scale is not
 * 1. No frames are stepped: the results must be right as soon as the fields are set.
 */
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransformUtility.h"
#include "tests/ui/UiTestHelpers.h"

namespace {
class UiLayoutTest : public UiFixture {};

// Compares two opposite corners, index 0 as the minimum and index 2 as the maximum. That settles
// an axis-aligned rectangle; a rotated one could pass with the other two corners wrong.
void ExpectRect(const RectTransform* rt, Rect want) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, want.xMin(), 1e-3f);
    EXPECT_NEAR(c[0].y, want.yMin(), 1e-3f);
    EXPECT_NEAR(c[2].x, want.xMax(), 1e-3f);
    EXPECT_NEAR(c[2].y, want.yMax(), 1e-3f);
}

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels on a 720 x 1280 canvas at scale 1
};
}  // namespace

TEST_F(UiLayoutTest, AnchorsPivotAndSizeResolveToScreenRectangles) {
    // The size is the anchor span plus sizeDelta, and the pivot is the point of the rectangle that
    // anchoredPosition places. For "top-right pivot" the anchor is (720, 1280), the pivot lands on
    // (715, 1275), and taking off 100 x 50 gives the corner (615, 1225). For "stretched across,
    // left pivot" the width is 720 - 60 = 660 from x = 30, and the bottom is 640 - 200 / 2 = 540.
    const AnchorCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {615, 1225, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 680, 1180}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160}, {0, 1120, 720, 160}},
        {"stretched across, left pivot",
         {0, 0.5f},
         {1, 0.5f},
         {0, 0.5f},
         {30, 0},
         {-60, 200},
         {30, 540, 660, 200}},
    };
    Canvas* canvas = MakeCanvas();
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name, canvas->gameObject());
        RectTransform* rt = go->transform();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt, c.expected);
    }
}

TEST_F(UiLayoutTest, OffsetsMoveEdgesAndKeepTheOthers) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = GameObject::Create("panel", canvas->gameObject())->transform();
    // The insets go left, bottom, right, top: 720 - 10 - 30 = 680 wide and 1280 - 20 - 40 = 1220
    // high.
    rt->StretchToParent(10, 20, 30, 40);
    ExpectRect(rt, {10, 20, 680, 1220});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    // Measured from the upper right anchor, so an inset on the right or top reads as a negative
    // offset.
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    // The bottom goes from 20 to 120 while the top stays at 1240, so the height drops from 1220 to
    // 1120.
    rt->SetOffsetMin(rt->offsetMin() + Vector2{0, 100});  // raise the bottom edge only
    ExpectRect(rt, {10, 120, 680, 1120});
    rt->SetOffsetMax(rt->offsetMax() - Vector2{0, 80});  // lower the top edge only
    ExpectRect(rt, {10, 120, 680, 1040});
    // The anchors still span the parent's 1280 units, so a height of 500 takes a negative
    // sizeDelta of -780, not 500.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 500);
    EXPECT_FLOAT_EQ(rt->rect().height, 500);
}

TEST_F(UiLayoutTest, NestedScaleAndRotationReachWorldAndBack) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = GameObject::Create("a", canvas->gameObject())->transform();
    // No anchors are set here, and the expected figures count from the canvas centre at (360,
    // 640).
    a->anchoredPosition = {100, 0};
    a->localScale = {2, 2, 1};
    RectTransform* b = GameObject::Create("b", a->gameObject())->transform();
    b->anchoredPosition = {10, 0};
    b->localRotationZ = 90;
    const Vector2 w = b->TransformPoint({5, 0});  // rotated onto +y, then scaled by 2
    // Innermost first: (5, 0) turns into (0, 5), b's position makes it (10, 5), a's scale (20,
    // 10), a's position (120, 10), and the canvas centre (480, 650). Scaling before adding b's
    // position would give 10 instead of 20 in x.
    EXPECT_NEAR(w.x, 360 + 100 + 20, 1e-3f);
    EXPECT_NEAR(w.y, 640 + 10, 1e-3f);
    const Vector2 back = b->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 5, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
    EXPECT_EQ(b->lossyScale(), Vector2(2, 2));
}

TEST_F(UiLayoutTest, RootCanvasCoversTheScreenWhateverItsParentDoes) {
    Screen::SetSize(1080, 1920);
    GameObject* sceneRoot = GameObject::Create("sceneRoot");
    // An offset and a scale that would show at once in the corners if the root canvas took them
    // over from its parent.
    sceneRoot->transform()->anchoredPosition = {500, 500};
    sceneRoot->transform()->localScale = {3, 3, 1};
    Canvas* canvas = MakeCanvas("Canvas", 0, sceneRoot);
    RectTransform* rt = canvas->transform();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // The rectangle stays in canvas units, 1080 / 1.5 = 720 wide, while the world corners below
    // are in pixels.
    EXPECT_NEAR(rt->rect().width, 720, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 1280, 1e-3f);
    ExpectRect(rt, {0, 0, 1080, 1920});
}

TEST_F(UiLayoutTest, ScreenPointsConvertToLocalThroughTheLayerCamera) {
    Screen::SetSize(1080, 1920);
    Canvas* canvas = MakeCanvas();
    canvas->worldCamera = GameObject::Create("cam")->AddComponent<Camera>();
    RectTransform* rt = GameObject::Create("panel", canvas->gameObject())->transform();
    // Anchored and pivoted at the bottom-left corner, so the panel's origin is (100, 200) units,
    // or (150, 300) pixels at scale 1.5.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {100, 200};
    rt->sizeDelta = {300, 300};
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {300, 450},
                                                                         canvas->worldCamera.get(), local));
    EXPECT_NEAR(local.x, 100, 1e-3f);  // 300 px / 1.5 = 200 units, 100 past the panel's pivot
    EXPECT_NEAR(local.y, 100, 1e-3f);
    // The panel covers (150, 300) to (600, 750) in pixels, so the first point is inside and the
    // second is left of it and below it. No camera is passed, and the answer is still in screen
    // pixels.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {300, 450}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {100, 100}, nullptr));
    const Vector3 vp = canvas->worldCamera->WorldToViewportPoint(rt->position());
    EXPECT_NEAR(vp.x, 150.0f / 1080.0f, 1e-5f);
    EXPECT_NEAR(vp.y, 300.0f / 1920.0f, 1e-5f);
}
