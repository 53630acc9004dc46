/*
 * Renders the spin popup over a lobby picture with a headless backend, checks that its parts stay
 * within the panel and the screen, and saves screenshots on request. UseScreen has to run before a
 * frame is drawn, because it creates the backend that DrawFrames and the measurements use. The
 * first pass opens the popup at rest on each screen shape; the second follows one turn on a 720 by
 * 1280 screen up to the state with no turns left.
 */
#include <memory>
#include <string>
#include <vector>

#include "tests/progression/SpinPopupFixture.h"
#include "ui/SpriteLink.h"

namespace {
// The wheel drawn for real over the lobby picture, before, during and after a turn.
class PopupLobbySpinRenderTest : public SpinPopupFixture {
protected:
    void UseScreen(int w, int h) {
        // The UI system is detached from the renderer before the backend that owns it is
        // destroyed, so it never holds a pointer to a dead renderer.
        UIRenderSystem::Get().SetRenderer(nullptr);
        backend.reset();
        backend = std::make_unique<HeadlessBackend>(BackendOptions{{w, h}});
        ASSERT_TRUE(backend->ok());
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        // The background canvas is made once and outlives the change of screen; later calls only
        // refresh it.
        if (!sceneCanvas) {
            sceneCanvas = MakeCanvas("Scene");
            sceneCanvas->gameObject()->AddComponent<Image>()->sprite = SpriteLink::LoadUI("UI/lobby_bg");
        }
        for (Canvas* c : Canvas::enabledCanvases()) c->Refresh();
    }
    void TearDown() override {
        // The backend goes last: the base fixture still takes its scene down in between, with the
        // renderer already detached.
        UIRenderSystem::Get().SetRenderer(nullptr);
        SpinPopupFixture::TearDown();
        backend.reset();
    }
    void DrawFrames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->renderer().BeginFrame(Color::black());
            Runtime::Get().Step();
            backend->renderer().EndFrame();
        }
    }
    void Save(const std::string& name) {
        SaveScreenshotIfAsked(backend->renderer(), "spin_" + name + "_" + std::to_string(backend->width()) +
                                                       "x" + std::to_string(backend->height()));
    }
    // The wheel, its texts and its buttons lie on the panel, and the panel on the screen.
    void ExpectLaidOut(const PopupLobbySpin* popup) {
        const Rect panel = ScreenRect(popup->gameObject()->Find("Panel")->transform());
        EXPECT_GE(panel.xMin(), 0);
        EXPECT_LE(panel.xMax(), static_cast<float>(backend->width()));
        EXPECT_GE(panel.yMin(), 0);
        EXPECT_LE(panel.yMax(), static_cast<float>(backend->height()));
        // Half a pixel of slack on each side absorbs rounding in the layout.
        auto inside = [&](const RectTransform* rt, const std::string& what) {
            const Rect r = ScreenRect(rt);
            EXPECT_TRUE(r.xMin() >= panel.xMin() - 0.5f && r.xMax() <= panel.xMax() + 0.5f &&
                        r.yMin() >= panel.yMin() - 0.5f && r.yMax() <= panel.yMax() + 0.5f)
                << what;
        };
        inside(popup->wheel->transform(), "wheel");
        for (const Component* c :
             std::vector<const Component*>{popup->freeSpinButton.get(), popup->adSpinButton.get(),
                                           popup->noMoreSpinText.get(), popup->remainText.get()})
            if (Active(c)) inside(c->transform(), c->gameObject()->name());
        // The button stays clear of the wheel.
        for (const Button* b : {popup->freeSpinButton.get(), popup->adSpinButton.get()})
            if (Active(b)) {
                // Screen y grows upwards, so the button's top edge must not rise above the wheel's
                // bottom edge.
                EXPECT_LE(ScreenRect(b->transform()).yMax(), ScreenRect(popup->wheel->transform()).yMin());
            }
    }
    Canvas* sceneCanvas = nullptr;
    std::unique_ptr<HeadlessBackend> backend;
};
}  // namespace

TEST_F(PopupLobbySpinRenderTest, TheWheelFitsEveryScreenShapeAndIsDrawnThroughATurn) {
    // Slot 5 is the only one of the free wheel with a weight above zero, so the draw is certain
    // and the turn must end with position 5 lit.
    SetWheels(std::vector<Slot>{{0, {RewardType::Jewel, 10}},
                                {0, {RewardType::Exp, 20}},
                                {0, {RewardType::Jewel, 20}},
                                {0, {RewardType::Puzzle, 1}},
                                {0, {RewardType::Jewel, 30}},
                                {1, {RewardType::Jewel, 50}},
                                {0, {RewardType::Exp, 50}},
                                {0, {RewardType::Jewel, 100}}},
              Jewels({1, 1, 1, 1, 1, 1, 1, 1}));
    for (const ScreenShape& s : kScreenShapes) {
        UseScreen(s.w, s.h);
        PopupLobbySpin* popup = OpenSpin();
        DrawFrames(20);
        ExpectLaidOut(popup);
        Save("before");
        popups->Close();
        DrawFrames(1);
    }

    UseScreen(720, 1280);
    PopupLobbySpin* popup = OpenSpin();
    DrawFrames(20);
    popup->OnPressSpin();
    DrawFrames(60);
    // Sixty frames in, the wheel must still be turning, or the picture saved below would not show
    // a turn.
    ASSERT_TRUE(popup->spining);
    EXPECT_EQ(LitPositions(popup->wheel.get()).size(), 1u);
    Save("during");
    while (recorder.CountOf("sfx_spin_reward") == 0 && popup->spining) DrawFrames(1);
    DrawFrames(12);
    EXPECT_EQ(LitPositions(popup->wheel.get()), std::vector<int>{5});
    Save("after");
    // The cap keeps a turn that never ends from hanging the test.
    for (int i = 0; i < 200 && popup->spining; ++i) DrawFrames(1);
    DrawFrames(20);
    // The popup is fetched again, because the one that made the free turn may have been replaced
    // by the wheel for the advert turn.
    ASSERT_NE(TopSpin(), nullptr);
    ExpectLaidOut(TopSpin());
    Save("next_ad_turn");

    // With both daily counts at zero, the popup opened next has neither a free nor an advert turn
    // to offer.
    player->userData.dailyData = {0, 0};
    popups->CloseAllPopup();
    ExpectLaidOut(OpenSpin());
    DrawFrames(20);
    Save("no_turn_left");
}
