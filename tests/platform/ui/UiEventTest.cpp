/*
 * Feeds pointer input to the UI and checks which object receives it and what it makes of it. Tests
 * place targets around the canvas centre, send pointer calls through Input and run frames so that
 * they are handled. Probe components then leave their trace in the shared g_events list, which is
 * compared as a whole, so order matters too. The raycast tests ask UIEventSystem directly, and the
 * button tests count clicks. Because g_events outlives a test, SetUp clears it.
 */
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UIEventSystem.h"
#include "tests/ui/UiTestHelpers.h"

namespace {
std::vector<std::string> g_events;

// Records what reaches it.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(PointerEventData& e) override { Log("up", e); }
    void OnPointerClick(PointerEventData& e) override { Log("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Log("begin", e); }
    void OnDrag(PointerEventData& e) override { Log("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Log("end", e); }

private:
    // An entry reads object, event, pointer id, as in "button:down:0", so one comparison covers
    // receiver, order and finger.
    void Log(const char* what, const PointerEventData& e) {
        g_events.push_back(gameObject()->name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
};

class UiEventTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_events.clear();
        canvas = MakeCanvas();
    }
    // Makes an image with a Probe on it. The rectangle is measured from the parent's centre, and
    // without a parent the target goes on the main canvas.
    GameObject* Target(const std::string& name, Rect r, GameObject* parent = nullptr) {
        Image* img = MakeImage(parent ? parent : canvas->gameObject(), name, r);
        img->gameObject()->AddComponent<Probe>();
        return img->gameObject();
    }
    // The middle of the 720 by 1280 screen. A target at {-100, -50, 200, 100} therefore covers 260
    // to 460 across and 590 to 690 up.
    static Vector2 Centre() { return {360, 640}; }
    Canvas* canvas = nullptr;
};

using Events = std::vector<std::string>;
}  // namespace

TEST_F(UiEventTest, RaycastFindsTheTopmostTargetAndSkipsWhatCannotBeHit) {
    GameObject* below = Target("below", {-100, -100, 200, 200});
    GameObject* above = Target("above", {-50, -50, 100, 100});
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost(Centre()), above);
    // 80 px to the side is past the upper target's half width of 50 but within the lower one's
    // 100.
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost({360 + 80, 640}), below) << "outside the upper one";

    above->SetActive(false);
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost(Centre()), below) << "inactive objects are skipped";
    // Each obstacle is removed before the next is tried, so a hit on the lower target has a single
    // cause.
    above->SetActive(true);
    above->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost(Centre()), below) << "non-targets are skipped";
    above->GetComponent<Image>()->raycastTarget = true;
    above->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost(Centre()), below) << "disabled graphics are skipped";
    above->GetComponent<Image>()->SetEnabled(true);
    above->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost(Centre()), below) << "a group that lets raycasts through";
    // Alpha is set to zero and blocking turned back on together: only blocksRaycasts decides about
    // hits, not visibility.
    above->GetComponent<CanvasGroup>()->alpha = 0;
    above->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost(Centre()), above) << "invisible but still blocking";
}

TEST_F(UiEventTest, HigherLayersWinOverHierarchyOrderAndMasksClipHits) {
    Canvas* popup = MakeCanvas("Popup", 10);
    Target("scene", {-360, -640, 720, 1280});
    GameObject* dialog = Target("dialog", {-10, -10, 20, 20}, popup->gameObject());
    // The popup canvas was made second but an extra scene canvas made later draws below it.
    Canvas* late = MakeCanvas("Late", 5);
    Target("late", {-200, -200, 400, 400}, late->gameObject());
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost(Centre()), dialog);
    // 100 px from the centre is outside the small dialog, which reaches 10, and inside the late
    // target, which reaches 200. The scene target covers this point too but is on a lower layer.
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost({360 + 100, 640})->name(), "late");

    Image* viewport = MakeImage(canvas->gameObject(), "viewport", {-300, 300, 100, 100});
    // The viewport itself must not take hits, or it would answer in place of the item or the
    // scene.
    viewport->raycastTarget = false;
    viewport->gameObject()->AddComponent<RectMask2D>();
    GameObject* item = Target("item", {0, -80, 100, 160}, viewport->gameObject());  // half outside the mask
    popup->gameObject()->SetActive(false);
    late->gameObject()->SetActive(false);
    // Above the centre the mask spans 300 to 400 and the item 270 to 430. The height 370 is inside
    // both, while 280 in the next check is on the item but below the mask, so the hit falls
    // through to the scene.
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost({360 - 250, 640 + 350 + 20}), item);
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost({360 - 250, 640 + 350 - 70})->name(), "scene")
        << "the part of the item below the mask is not hit";
}

TEST_F(UiEventTest, PressAndReleaseOverATargetClickItAndEventsBubbleToParents) {
    GameObject* button = Target("button", {-100, -50, 200, 100});
    Image* label = MakeImage(button, "label", {-20, -10, 40, 20});  // no handler of its own
    (void)label;
    // The label lies over the button's centre and has no handlers, so the tap must climb to its
    // parent to be recorded.
    Tap(Centre());
    EXPECT_EQ(g_events, (Events{"button:down:0", "button:up:0", "button:click:0"}));

    g_events.clear();
    Input::PointerDown(0, Centre());
    Frames(1);
    Input::PointerMove(0, {360, 640 + 5});  // under the drag threshold: still a click
    Frames(1);
    // The release is 300 px away, past the button's half width of 100. The pressed button still
    // gets its up event, but no click.
    Input::PointerUp(0, {360 + 300, 640});  // released elsewhere: no click
    Frames(1);
    EXPECT_EQ(g_events, (Events{"button:down:0", "button:up:0"}));
}

// A quick mouse click: the move onto the target, the press and the release all arrive between two
// frames, as a desktop delivers them when the click is shorter than a frame.
TEST_F(UiEventTest, AMoveAPressAndAReleaseBetweenTwoFramesAreOneClick) {
    Target("button", {-100, -50, 200, 100});
    Frames(1);
    // No frame runs until all four calls are made, so a state kept only as "down now" would miss
    // the press; the calls must be handled in order.
    Input::Hover(Centre());
    Input::PointerDown(0, Centre());
    Input::PointerMove(0, Centre());
    Input::PointerUp(0, Centre());
    Frames(3);
    EXPECT_EQ(g_events, (Events{"button:down:0", "button:up:0", "button:click:0"}));
}

TEST_F(UiEventTest, DraggingPastTheThresholdSendsDragEventsAndNoClick) {
    Target("pad", {-200, -200, 400, 400});
    Drag(Centre(), {360 + 60, 640}, 3);
    // On release, up comes before end. The 60 px are covered in three steps, hence three drag
    // entries.
    EXPECT_EQ(g_events, (Events{"pad:down:0", "pad:begin:0", "pad:drag:0", "pad:drag:0", "pad:drag:0",
                                "pad:up:0", "pad:end:0"}))
        << "the first move of 20 px starts the drag and carries its own drag; a drag is not a click";
}

TEST_F(UiEventTest, EveryTouchIsItsOwnPointer) {
    Button* left =
        MakeImage(canvas->gameObject(), "left", {-300, -50, 200, 100})->gameObject()->AddComponent<Button>();
    Button* right =
        MakeImage(canvas->gameObject(), "right", {100, -50, 200, 100})->gameObject()->AddComponent<Button>();
    int leftClicks = 0, rightClicks = 0;
    left->onClick.AddListener([&] { ++leftClicks; });
    right->onClick.AddListener([&] { ++rightClicks; });
    // The buttons' centres are 200 px either side of the middle: 360 - 200 = 160 and 360 + 200 =
    // 560.
    Input::PointerDown(0, {160, 640});
    Input::PointerDown(1, {560, 640});
    Frames(1);
    EXPECT_TRUE(left->isPressed());
    EXPECT_TRUE(right->isPressed());
    // The second finger lifts first, so its release must be matched by pointer id and not taken
    // for the latest or only press.
    Input::PointerUp(1, {560, 640});
    Frames(1);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 0);
    EXPECT_TRUE(left->isPressed()) << "the other finger is still down";
    Input::PointerUp(0, {160, 640});
    Frames(1);
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(UiEventTest, ButtonsRespectInteractableAndCanvasGroups) {
    Image* img = MakeImage(canvas->gameObject(), "button", {-100, -50, 200, 100});
    Button* button = img->gameObject()->AddComponent<Button>();
    button->pressedScale = 0.9f;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Press and release are sent apart, with a frame between, so that the pressed scale and tint
    // can be seen before the release undoes the scale.
    Input::PointerDown(0, Centre());
    Frames(1);
    EXPECT_FLOAT_EQ(img->transform()->localScale.x, 0.9f);
    EXPECT_EQ(img->tint, button->pressedColor);
    Input::PointerUp(0, Centre());
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(img->transform()->localScale.x, 1.0f);

    button->interactable = false;
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->tint, button->disabledColor);
    // The button's own flag is set back, so the group on the canvas above it is the only thing
    // left to stop the click.
    button->interactable = true;
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(Centre());
    EXPECT_EQ(clicks, 1) << "a group above that is not interactable";
}
