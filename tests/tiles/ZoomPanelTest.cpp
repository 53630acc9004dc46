#include "platform/ui/RawImage.h"
#include "tests/ui/UiTestHelpers.h"
#include "tiles/ZoomPanel.h"

namespace {
// A 400 × 400 panel in the middle of the screen holding a 160 × 240 content.
class ZoomPanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        GameObject* panelObject = GameObject::Create("Panel", canvas->gameObject());
        panelObject->transform()->Place({0.5f, 0.5f}, {400, 400});
        GameObject* background = GameObject::Create("Pattern", panelObject);
        background->transform()->StretchToParent();
        pattern = background->AddComponent<RawImage>();
        GameObject* contentObject = GameObject::Create("Content", panelObject);
        contentObject->transform()->Place({0.5f, 0.5f}, {160, 240});
        panel = panelObject->AddComponent<ZoomPanel>();
        panel->content = contentObject->transform();
        panel->paternBackground = pattern;
        panel->paternOriginSize = {20, 20};
        Frames(1);
    }
    RectTransform* content() const { return panel->content.get(); }
    // Two fingers from distance `from` to `to` about the centre, over `frames` moved frames.
    static void Pinch(float from, float to, int frames) {
        const Vector2 c{360, 640};
        Input::PointerDown(1, c - Vector2{from / 2, 0});
        Input::PointerDown(2, c + Vector2{from / 2, 0});
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            const float d = from + (to - from) * i / frames;
            Input::PointerMove(1, c - Vector2{d / 2, 0});
            Input::PointerMove(2, c + Vector2{d / 2, 0});
            Frames(1);
        }
        Input::PointerUp(1, c);
        Input::PointerUp(2, c);
        Frames(1);
    }
    ZoomPanel* panel = nullptr;
    RawImage* pattern = nullptr;
};
}  // namespace

TEST_F(ZoomPanelTest, PinchAndSpreadScaleTheGoalWithinTheLimits) {
    Pinch(200, 100, 1);
    EXPECT_FLOAT_EQ(panel->goalScale.x, 1) << "the first moved frame only records the baseline";
    Pinch(200, 150, 2);  // baseline at 175, then 150
    EXPECT_NEAR(panel->goalScale.x, 150.0f / 175.0f, 1e-5f);

    panel->goalScale = {1, 1};
    Seconds(1);
    panel->maxScale = 0.9f;  // the content's scale is already above the upper limit
    Pinch(100, 300, 3);
    EXPECT_FLOAT_EQ(panel->goalScale.x, 1);
    panel->minScale = 1.1f;
    Pinch(300, 100, 3);
    EXPECT_FLOAT_EQ(panel->goalScale.x, 1) << "below the lower limit no pinch shrinks further";
}

TEST_F(ZoomPanelTest, RestingFingersAndThreeFingersDoNothing) {
    Input::PointerDown(1, {300, 640});
    Input::PointerDown(2, {420, 640});
    Frames(1);
    Input::PointerMove(1, {280, 640});
    Input::PointerMove(2, {440, 640});
    Frames(1);
    Frames(1);  // resting: the baselines go
    Input::PointerMove(1, {200, 600});
    Input::PointerMove(2, {520, 600});
    Frames(1);
    EXPECT_FLOAT_EQ(panel->goalScale.x, 1);
    EXPECT_EQ(panel->goalPos, (Vector2{0, 0}));
    Input::PointerDown(3, {100, 100});
    Frames(1);
    Input::PointerMove(1, {100, 600});
    Input::PointerMove(2, {620, 600});
    Input::PointerMove(3, {110, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(panel->goalScale.x, 1);
}

TEST_F(ZoomPanelTest, MovingTwoFingersPansInsideTheFreeRange) {
    Input::PointerDown(1, {300, 640});
    Input::PointerDown(2, {420, 640});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Input::PointerMove(1, {300.0f + 20 * i, 640.0f + 10 * i});
        Input::PointerMove(2, {420.0f + 20 * i, 640.0f + 10 * i});
        Frames(1);
    }
    Input::PointerUp(1, {0, 0});
    Input::PointerUp(2, {0, 0});
    Seconds(1);
    // The 160 × 240 content may move 120 × 80 units either way inside the 400 × 400 panel.
    EXPECT_NEAR(content()->anchoredPosition.x, 120, 0.5f);
    EXPECT_NEAR(content()->anchoredPosition.y, 80, 0.5f);

    content()->sizeDelta = {400, 400};  // as large as the panel: no room at all
    panel->goalPos = {50, 50};
    panel->lastControlTime = Time::time();
    Frames(5);
    EXPECT_EQ(content()->anchoredPosition, (Vector2{0, 0}));
}

TEST_F(ZoomPanelTest, TheMouseWheelZoomsAboutThePointerAndButtonsDragThePanel) {
    // Two notches over a point 80 units right of the centre: that point stays put.
    Input::Hover({440, 640});
    Input::Scroll(2);
    Frames(1);
    const float s = 1.15f * 1.15f;
    EXPECT_NEAR(panel->goalScale.x, s, 1e-4f);
    EXPECT_NEAR(panel->goalPos.x, 80 - 80 * s, 1e-3f);
    // Many notches at once stop at the limit.
    Input::Scroll(100);
    Frames(1);
    EXPECT_FLOAT_EQ(panel->goalScale.x, panel->maxScale);
    Input::Scroll(-200);
    Frames(1);
    EXPECT_FLOAT_EQ(panel->goalScale.x, panel->minScale);
    // Outside the panel, or over a panel laid on top of it, the wheel does nothing.
    Input::Hover({20, 20});
    Input::Scroll(1);
    Frames(1);
    EXPECT_FLOAT_EQ(panel->goalScale.x, panel->minScale);
    Image* cover = MakeImage(panel->gameObject()->parent(), "Cover", {0, -200, 200, 400});
    Input::Hover({500, 640});
    Input::Scroll(1);
    Frames(1);
    EXPECT_FLOAT_EQ(panel->goalScale.x, panel->minScale);
    GameObject::Destroy(cover->gameObject());
    Frames(1);

    panel->goalScale = {2, 2};
    panel->goalPos = {0, 0};
    Seconds(1);
    // A right-button drag started on the panel moves it; a middle one started outside does not.
    Input::MouseButtonDown(1, {360, 640});
    Frames(1);
    Input::Hover({390, 620});
    Frames(1);
    Input::MouseButtonUp(1, {390, 620});
    Frames(1);
    EXPECT_EQ(panel->goalPos, (Vector2{30, -20}));
    Input::MouseButtonDown(2, {10, 10});
    Frames(1);
    Input::Hover({100, 100});
    Frames(1);
    Input::MouseButtonUp(2, {100, 100});
    Frames(1);
    EXPECT_EQ(panel->goalPos, (Vector2{30, -20}));
}

TEST_F(ZoomPanelTest, ThePatternGrowsAndMovesWithTheContent) {
    panel->lastControlTime = Time::time();
    Frames(1);
    const Rect start = pattern->uvRect;
    EXPECT_FLOAT_EQ(start.width, 20);  // 400 units of 20-unit tiles
    panel->goalScale = {2, 2};
    panel->lastControlTime = Time::time();
    Seconds(1.5);
    EXPECT_NEAR(pattern->uvRect.width, 10, 0.05f) << "tiles twice as large";
    const Rect before = pattern->uvRect;
    panel->goalPos = {40, 0};
    panel->lastControlTime = Time::time();
    Seconds(1.5);
    EXPECT_NEAR(pattern->uvRect.x, before.x - 1, 0.01f) << "40 units is one 40-unit tile";
}
