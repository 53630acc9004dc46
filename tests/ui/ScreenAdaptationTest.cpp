/*
 * Checks how canvases and panels adapt to the shape of the screen: matching by width or height,
 * the centred column on wide windows, orientation events, and the room made for a notch or a
 * banner. A test builds a canvas with the dynamic scaler, adds panels under it, and compares their
 * offsets in canvas units or their corners in pixels. Panels adjust themselves while frames run,
 * so a test sets their options first and then steps. Loops that build a canvas per case shut the
 * runtime down first, so that nothing carries over from the case before.
 */
#include <utility>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/input/InputScript.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/BannerScreenPanel.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/NotchScreenPanel.h"
#include "ui/NotchScreenPosition.h"
#include "ui/UIManager.h"

namespace {
class UiScreenTest : public UiFixture {
protected:
    // The providers are static and would outlive the test, while the lambdas given to them refer
    // to its local variables. They are cleared before the base fixture tears the objects down.
    void TearDown() override {
        BannerScreenPanel::SetBannerHeightProvider(nullptr);
        BannerScreenPanel::SetDefaultScalerProvider(nullptr);
        UiFixture::TearDown();
    }
    // The dynamic scaler works on the plain CanvasScaler of the same object, so that one is added
    // before it.
    static DynamicCanvasScaler* MakeDynamicCanvas() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        return go->AddComponent<DynamicCanvasScaler>();
    }
};

struct ScreenCase {
    int w, h;
    // 0 matches the width and 1 matches the height of the 720 × 1280 reference.
    float match;
    Vector2 canvas;  // canvas size in units
};
}  // namespace

TEST_F(UiScreenTest, MatchRuleFollowsTheScreenShape) {
    // Matching width at 1125 × 2436 gives 1125 / 720 = 1.5625 pixels a unit, and 2436 / 1.5625 =
    // 1559.04 units of height. Matching height at 1536 × 2048 gives 1.6 pixels a unit, so the
    // width is 960 units.
    const ScreenCase cases[] = {
        {720, 1280, 0, {720, 1280}},   // the reference
        {1080, 1920, 0, {720, 1280}},  // the same ratio: width
        {1080, 2340, 0, {720, 1560}},  // taller phone: width, more room top and bottom
        {1536, 2048, 1, {960, 1280}},  // tablet: height, more room at the sides
        {1125, 2436, 0, {720, 1559.04f}},
        {2340, 1080, 1, {960, 1280}},  // landscape: a 3:4 column in the middle, not 2773 units of rows
        {1920, 1080, 1, {960, 1280}},
        {1000, 1000, 1, {960, 1280}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Runtime::Get().Shutdown();
        Screen::SetSize(c.w, c.h);
        DynamicCanvasScaler* d = MakeDynamicCanvas();
        EXPECT_EQ(d->scaler->referenceResolution, Vector2(720, 1280));
        // No frame has been run yet: the match and the canvas size must be right as soon as the
        // component is added.
        EXPECT_EQ(d->scaler->matchWidthOrHeight, c.match);
        const Rect r = d->RT->rect();
        EXPECT_NEAR(r.width, c.canvas.x, 0.05f);
        EXPECT_NEAR(r.height, c.canvas.y, 0.05f);
        // Screen points map to square units counted from the screen's corner.
        const Vector2 p = d->ScreenToCansvasPos({c.w / 2.0f, static_cast<float>(c.h)});
        // Both axes use the one factor of canvas height over screen height. At 2340 × 1080 the
        // middle, 1170 pixels, becomes 1386.7 units, which is more than the 960 of the column
        // because the count starts at the screen's edge.
        EXPECT_NEAR(p.x, c.w / 2.0f * c.canvas.y / c.h, 0.05f);
        EXPECT_NEAR(p.y, c.canvas.y, 0.05f);
    }
}

// On a landscape screen the content stays in the portrait column while backdrops (a background, a
// popup's dimmer) cover the whole window; scripted points and the banner follow the column.
TEST_F(UiScreenTest, WideScreensKeepTheContentInACentredColumnAndBackdropsFillTheSides) {
    Screen::SetSize(1920, 1080);
    DynamicCanvasScaler* d = MakeDynamicCanvas();
    GameObject* row = GameObject::Create("Row", d->gameObject());
    row->transform()->StretchToParent();
    GameObject* backdrop = GameObject::Create("Backdrop", d->gameObject());
    // Only this flag sets the backdrop apart from the row; both are stretched to the same parent.
    backdrop->transform()->fillsScreen = true;
    backdrop->transform()->StretchToParent();
    // Lays the canvas out now, so the corners can be read without running a frame.
    Canvas::ForceUpdateCanvases();

    auto screenSpan = [](GameObject* go) {
        Vector3 c[4];
        // Corner 0 is the bottom left and corner 2 the top right, so their x values are the left
        // and right edges.
        go->transform()->GetWorldCorners(c);
        return std::pair{c[0].x, c[2].x};
    };
    // The column is 3:4 of the height: 1080 × 3 / 4 = 810. Centred in 1920 it leaves 555 on each
    // side and ends at 555 + 810 = 1365.
    EXPECT_EQ(Screen::columnWidth(), 810);
    const auto [rowLeft, rowRight] = screenSpan(row);
    EXPECT_NEAR(rowLeft, 555, 0.5f);
    EXPECT_NEAR(rowRight, 1365, 0.5f);
    const auto [backLeft, backRight] = screenSpan(backdrop);
    EXPECT_NEAR(backLeft, 0, 0.5f);
    EXPECT_NEAR(backRight, 1920, 0.5f);
    // In units the window is wider than the column: 1920 pixels at 1080 / 1280 pixels a unit are
    // about 2275.6 units.
    EXPECT_NEAR(backdrop->transform()->rect().width, 1920 * 1280 / 1080.0f, 0.1f);

    // The reference's corners land on the column's corners.
    EXPECT_NEAR(InputScript::CanvasToScreen({0, 0}).x, 555, 0.5f);
    // Across, the 720 reference units are spread over the 810 pixels of the column, 1.125 pixels
    // each: 555 + 720 × 1.125 = 1365.
    EXPECT_NEAR(InputScript::CanvasToScreen({720, 1280}).x, 1365, 0.5f);
    EXPECT_NEAR(InputScript::CanvasToScreen({720, 1280}).y, 1080, 0.5f);

    // Portrait screens up to a 3:4 shape are unchanged: the column is the whole width.
    for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 2340}, {1536, 2048}}) {
        Screen::SetSize(w, h);
        // 1536 × 2048 is exactly 3:4 and so the widest shape whose column is still the whole
        // screen.
        EXPECT_EQ(Screen::columnWidth(), w) << w << "x" << h;
        EXPECT_NEAR(InputScript::CanvasToScreen({720, 0}).x, w, 0.5f);
    }
}

TEST_F(UiScreenTest, ResizingWithinPortraitFollowsThePresentShapeNotTheHistory) {
    // The same window size must look the same whichever size the window had before.
    for (bool fromWide : {false, true}) {
        SCOPED_TRACE(fromWide ? "shrunk from wider" : "grown from narrower");
        Runtime::Get().Shutdown();
        // 1000 × 1280 is wider than 3:4 and matches the height. 600 × 1280 is narrower than the
        // reference and matches the width.
        Screen::SetSize(fromWide ? 1000 : 600, 1280);
        DynamicCanvasScaler* d = MakeDynamicCanvas();
        Frames(2);
        // The starting match is asserted so that the check after the resize proves a change and
        // not a value that was there all along.
        ASSERT_EQ(d->scaler->matchWidthOrHeight, fromWide ? 1.0f : 0.0f);
        Screen::SetSize(fromWide ? 600 : 1000, 1280);  // still portrait: no orientation event
        Frames(2);
        EXPECT_EQ(d->scaler->matchWidthOrHeight, fromWide ? 0.0f : 1.0f);
    }
}

TEST_F(UiScreenTest, RotationRaisesOneEventPerChange) {
    DynamicCanvasScaler* d = MakeDynamicCanvas();
    UIManager* ui = UIManager::Instance();
    std::vector<int> seen;
    // The id is kept because it is what removes this handler again further down.
    const int id = ui->eventOrientation.Add([&](int o) { seen.push_back(o); });
    Frames(2);
    EXPECT_EQ(seen, (std::vector<int>{1})) << "the first check reports the present orientation";
    Screen::SetSize(1280, 720);
    Frames(3);
    // Three frames ran after the turn but only one value was added: 1 stands for portrait, 3 for
    // landscape.
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(ui->CurrentOrientationLandscapeOrPortrait, 3);
    EXPECT_EQ(d->scaler->matchWidthOrHeight, 1) << "the canvas followed";
    Screen::SetSize(720, 1280);
    Frames(1);
    EXPECT_EQ(d->scaler->matchWidthOrHeight, 0);
    // The test's own handler goes first, so that a listener still found after the canvas is
    // destroyed could only be one left behind.
    ui->eventOrientation.Remove(id);
    GameObject::Destroy(d->gameObject());
    Frames(1);
    EXPECT_FALSE(ui->eventOrientation.HasListeners()) << "the destroyed scaler removed its handler";
    Screen::SetSize(1280, 720);
    Frames(2);
    EXPECT_EQ(ui->CurrentOrientationLandscapeOrPortrait, 1) << "nobody listens: nothing is checked";
}

TEST_F(UiScreenTest, NotchAdjustmentsOnlyOnTheNotchedScreen) {
    for (const bool notched : {false, true}) {
        SCOPED_TRACE(notched);
        Runtime::Get().Shutdown();
        Screen::SetSize(notched ? 1125 : 1080, notched ? 2436 : 2340);
        EXPECT_EQ(UIManager::IsNotchScreen(), notched);
        DynamicCanvasScaler* d = MakeDynamicCanvas();
        RectTransform* top = GameObject::Create("top", d->gameObject())->transform();
        top->StretchToParent();
        top->gameObject()->AddComponent<NotchScreenPanel>();
        RectTransform* bottom = GameObject::Create("bottom", d->gameObject())->transform();
        bottom->StretchToParent();
        bottom->gameObject()->AddComponent<NotchScreenPanel>()->supportNotchType =
            NotchScreenPanel::SupportNotchType::IncreaseBottom;
        RectTransform* icon = GameObject::Create("icon", d->gameObject())->transform();
        icon->anchoredPosition = {10, 20};
        icon->gameObject()->AddComponent<NotchScreenPosition>();
        Frames(1);
        // The shift is 80 canvas units on the notched screen and nothing elsewhere. The default
        // panel lowers its top edge by it, IncreaseBottom pushes the bottom edge 80 units below
        // the parent, and the icon moves from y = 20 to y = -60.
        const float k = notched ? 80.0f : 0.0f;
        EXPECT_EQ(top->offsetMax(), Vector2(0, -k));
        EXPECT_EQ(top->offsetMin(), Vector2(0, 0));
        EXPECT_EQ(bottom->offsetMin(), Vector2(0, -k));
        EXPECT_EQ(bottom->offsetMax(), Vector2(0, 0));
        EXPECT_EQ(icon->anchoredPosition, Vector2(10, 20 - k));
    }
}

TEST_F(UiScreenTest, BannerPanelsMakeRoomForTheBanner) {
    DynamicCanvasScaler* d = MakeDynamicCanvas();
    RectTransform* sized = GameObject::Create("sized", d->gameObject())->transform();
    // The second and fourth arguments are the margins at the bottom and the top. A top margin of
    // 100 reads back as offsetMax.y = -100.
    sized->StretchToParent(0, 0, 0, 100);
    sized->gameObject()->AddComponent<BannerScreenPanel>();
    RectTransform* moved = GameObject::Create("moved", d->gameObject())->transform();
    moved->StretchToParent(0, 0, 0, 100);
    // The type is set after the component is added. That is early enough because the panel applies
    // it when the frame runs.
    moved->gameObject()->AddComponent<BannerScreenPanel>()->applyType = BannerScreenPanel::ApplyType::Pos;
    Frames(1);
    EXPECT_EQ(sized->offsetMin(), Vector2(0, 0)) << "no banner, no change";
    EXPECT_EQ(moved->offsetMax(), Vector2(0, -100));

    DynamicCanvasScaler* asked = nullptr;
    // Records which scaler the panel passes in, and reports a banner 50 units high.
    BannerScreenPanel::SetBannerHeightProvider([&](DynamicCanvasScaler* s) {
        asked = s;
        return 50.0f;
    });
    RectTransform* later = GameObject::Create("later", d->gameObject())->transform();
    later->StretchToParent(0, 0, 0, 100);
    later->gameObject()->AddComponent<BannerScreenPanel>();
    RectTransform* later2 = GameObject::Create("later2", d->gameObject())->transform();
    later2->StretchToParent(0, 0, 0, 100);
    later2->gameObject()->AddComponent<BannerScreenPanel>()->applyType = BannerScreenPanel::ApplyType::Pos;
    Frames(1);
    EXPECT_EQ(asked, d) << "the panel's own canvas when none is set or provided";
    EXPECT_EQ(later->offsetMin(), Vector2(0, 50));
    EXPECT_EQ(later->offsetMax(), Vector2(0, -100)) << "Size: only the bottom edge rises";
    EXPECT_EQ(later2->offsetMin(), Vector2(0, 50));
    // The height stays the same in this mode: the bottom goes from 0 to 50 and the top from -100
    // to -50.
    EXPECT_EQ(later2->offsetMax(), Vector2(0, -50)) << "Pos: both edges rise";
    Frames(3);
    // If the height were added in every frame, three more frames would have taken this to 200.
    EXPECT_EQ(later->offsetMin(), Vector2(0, 50)) << "made once";
}

TEST_F(UiScreenTest, BannerPanelsFollowTheBannerWhenItsHeightChanges) {
    DynamicCanvasScaler* d = MakeDynamicCanvas();
    float banner = 0;
    // The lambda refers to the local variable, so assigning to it below is all it takes to change
    // the banner.
    BannerScreenPanel::SetBannerHeightProvider([&](DynamicCanvasScaler*) { return banner; });
    RectTransform* sized = GameObject::Create("sized", d->gameObject())->transform();
    sized->StretchToParent(0, 20, 0, 100);
    sized->gameObject()->AddComponent<BannerScreenPanel>();
    RectTransform* moved = GameObject::Create("moved", d->gameObject())->transform();
    moved->StretchToParent(0, 20, 0, 100);
    moved->gameObject()->AddComponent<BannerScreenPanel>()->applyType = BannerScreenPanel::ApplyType::Pos;
    // This frame runs with no banner, so the panels start from their own margins of 20 and 100.
    Frames(1);
    // A banner that loads late, a window resized to landscape (a taller banner in canvas units), then
    // no banner at all.
    for (const float b : {100.0f, 183.0f, 0.0f}) {
        SCOPED_TRACE(b);
        banner = b;
        Frames(2);
        // Each height is applied to the original margins and not to the last result: the bottom
        // goes to 120, then 203 (not 303), and back to 20 when the banner is gone.
        EXPECT_EQ(sized->offsetMin(), Vector2(0, 20 + b));
        EXPECT_EQ(sized->offsetMax(), Vector2(0, -100));
        EXPECT_EQ(moved->offsetMin(), Vector2(0, 20 + b));
        EXPECT_EQ(moved->offsetMax(), Vector2(0, -100 + b));
    }
}
