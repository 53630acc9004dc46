#include <cstdlib>
#include <memory>

#include "gameplay/AutoplayBot.h"
#include "gameplay/TileFail.h"
#include "gameplay/TileLong.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/UIRenderSystem.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {
// Draws the game scene through the headless renderer and reads the frames back. With
// KEYFALL_SCREENSHOT_DIR set, the frames are also saved there as PNG files.
class E2eGameSceneRenderTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        backend = std::make_unique<HeadlessBackend>(BackendOptions{});
        if (!backend->ok()) GTEST_SKIP() << "no offscreen video";
        Screen::SetSize(backend->width(), backend->height());
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
    }
    void TearDown() override {
        UIRenderSystem::Get().SetRenderer(nullptr);
        GameplayFixture::TearDown();
        backend.reset();
    }
    // One drawn frame; its pixels are kept in `frame`.
    void DrawFrame(const char* saveAs = nullptr) {
        backend->BeginFrame(Color::black());
        Runtime::Get().Step();
        frame = backend->renderer().ReadPixels();
        if (const char* dir = std::getenv("KEYFALL_SCREENSHOT_DIR"); dir && saveAs)
            backend->renderer().SavePNG(std::string(dir) + "/" + saveAs);
        backend->EndFrame();
    }
    void StepDrawn(int frames) {
        for (int i = 0; i < frames; ++i) DrawFrame();
    }
    // Frames that nobody looks at are not drawn.
    void StepUndrawn() {
        UIRenderSystem::Get().SetRenderer(nullptr);
        Runtime::Get().Step();
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
    }
    // Brightness of the pixel at a canvas point (the canvas matches the 720 x 1280 screen).
    float Luma(Vector2 canvas) const {
        const Color c = frame->GetPixel(static_cast<int>(canvas.x), static_cast<int>(canvas.y));
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    }
    Color At(Vector2 canvas) const {
        return frame->GetPixel(static_cast<int>(canvas.x), static_cast<int>(canvas.y));
    }
    Vector2 Centre(const Tile* t, float rowOffset = 0.5f) const {
        return {(static_cast<float>(t->col) + 0.5f * static_cast<float>(t->GetLaneSpan())) * 180.0f,
                board->BoardY() + (static_cast<float>(t->row) + rowOffset) * 270.0f};
    }
    SongData* Chart() {
        return AddChart({{"D0", RowTime(3)},
                         {"C4", RowTime(3)},
                         {"E4", RowTime(3)},
                         {"C0", RowTime(4), 1.0},
                         {"G4", RowTime(4)},
                         {"C0", RowTime(8)},
                         {"A4", RowTime(8)},
                         {"F0", RowTime(9)},
                         {"B4", RowTime(9)},
                         {"C0", RowTime(10)},
                         {"C5", RowTime(10)}});
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::shared_ptr<Texture2D> frame;
};
}  // namespace

TEST_F(E2eGameSceneRenderTest, ReadyBoardShowsStartTilesAndDarkTilesOnALightBoard) {
    Build(Chart());
    DrawFrame("game-ready.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(Luma({90, 60}), 0.85f);  // the background below the start tiles
    const Tile* left = NoteTiles().at(0);
    EXPECT_LT(Luma(Centre(left)), 0.35f);  // a skinned tile of the double chord
    const Color slow = At(Centre(StartTile(ModeType::Slow), 0.9f));
    EXPECT_GT(slow.g, slow.r);  // the slow start tile is teal
    const Color fast = At(Centre(StartTile(ModeType::Fast), 0.9f));
    EXPECT_GT(fast.r, fast.b);  // the fast one orange
}

TEST_F(E2eGameSceneRenderTest, HeldLongTileShowsItsRisingFill) {
    Build(Chart());
    scene.canvas->AddComponent<AutoplayBot>();
    TileLong* hold = nullptr;
    for (int i = 0; i < 400 && !(hold && hold->isTouching && hold->touchImage->size().y > 400); ++i) {
        StepUndrawn();
        for (Tile* t : NoteTiles())
            if (auto* l = dynamic_cast<TileLong*>(t)) hold = l;
    }
    ASSERT_TRUE(hold && hold->isTouching);
    DrawFrame("game-long-held.png");
    // The fill is lighter than the unfilled part of the tile above it.
    const float fillTop = hold->touchImage->size().y;
    const Vector2 base = Centre(hold, 0);
    EXPECT_GT(Luma({base.x - 60, base.y + fillTop - 20}), Luma({base.x - 60, base.y + fillTop + 60}));
}

TEST_F(E2eGameSceneRenderTest, WrongPressShowsTheFailMarker) {
    Build(Chart());
    StartRun();
    StepDrawn(10);
    const Tile* left = NoteTiles().at(0);
    const int lane = left->col == 0 ? 1 : 0;  // the lane between or beside the double chord's tiles
    Input::PointerDown(1, BlockScreen(lane, 3));
    StepDrawn(3);
    DrawFrame("game-fail-marker.png");
    ASSERT_FALSE(manager->isPlaying);
    const Color marker = At({(lane + 0.5f) * 180, board->BoardY() + 3.5f * 270});
    EXPECT_GT(marker.r, 0.8f);
    EXPECT_LT(marker.g, 0.4f);
}
