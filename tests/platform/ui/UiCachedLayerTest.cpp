/*
 * Compares a dialog drawn through a CachedLayer with the same dialog drawn directly, and checks
 * when the layer's picture is taken, taken again, built in parts or given up. Most comparisons
 * read a direct frame first, then call Freeze, draw again and compare pixels, because after Freeze
 * the layer may draw from its picture. The tests alter either the dialog's scale, which leaves the
 * picture valid, or a child's color, which does not. The count from picturesTaken tells the two
 * apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/SdlRenderer.h"
#include "platform/ui/CachedLayer.h"
#include "platform/ui/RawImage.h"
#include "tests/ui/UiTestHelpers.h"
#include "tests/support/PixelDifference.h"

namespace {
class UiCachedLayerTest : public UiRenderFixture {
protected:
    // A dialog over a background: a half-transparent panel, a picture with soft alpha drawn
    // scaled, a translucent badge and a masked strip; the dialog's root is what the layer holds.
    void SetUp() override {
        UiRenderFixture::SetUp();
        DrawEveryFrame(true);
        Canvas* canvas = MakeCanvas();
        // Rectangles are measured from the canvas centre, so this one covers the whole 720 by 1280
        // screen.
        MakeImage(canvas->gameObject(), "background", {-360, -640, 720, 1280}, Color(0.2f, 0.3f, 0.6f));
        dialog = GameObject::Create("dialog", canvas->gameObject());
        dialog->transform()->StretchToParent();
        panel = MakeImage(dialog, "panel", {-200, -150, 400, 300}, Color(0.9f, 0.5f, 0.4f, 0.8f));
        auto texture = Texture2D::Create(16, 16);
        // Alpha runs from 40 in one corner to 40 + 30 * 6 = 220 in the opposite one, so no pixel
        // is fully clear or fully opaque and blending errors show.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                texture->SetPixel(x, y,
                                  Color32(static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 90,
                                          static_cast<uint8_t>(40 + (x + y) * 6)));
        texture->Apply();
        GameObject* pictureObject = GameObject::Create("picture", dialog);
        pictureObject->transform()->anchorMin = pictureObject->transform()->anchorMax = {0.5f, 0.5f};
        pictureObject->transform()->sizeDelta = {150, 110};
        pictureObject->AddComponent<RawImage>()->texture = texture;
        badge = MakeImage(dialog, "badge", {60, 40, 90, 60}, Color(0.1f, 0.9f, 0.2f, 0.5f));
        // The layer sits on the dialog, so the background stays outside its picture.
        layer = dialog->AddComponent<CachedLayer>();
    }

    // Swaps in a new backend, letting the old one go first. Renderer pointers taken before this
    // call are no longer valid. With everyFrame false, drawing waits until a frame is read.
    void DrawEveryFrame(bool everyFrame) {
        backend.reset();
        BackendOptions options;
        options.size = {720, 1280};
        options.drawEveryFrame = everyFrame;
        backend = std::make_unique<HeadlessBackend>(options);
        ASSERT_TRUE(backend->ok());
    }

    GameObject* dialog = nullptr;
    Image* panel = nullptr;
    Image* badge = nullptr;
    CachedLayer* layer = nullptr;
};
}  // namespace

TEST_F(UiCachedLayerTest, PictureAtRestDrawsWhatTheSubtreeDraws) {
    DrawFrames(1);
    const auto direct = Frame();
    layer->Freeze({1, 1, 1});
    DrawFrames(2);
    const auto cached = Frame();
    EXPECT_EQ(layer->picturesTaken(), 1) << "the second frame draws the same picture";
    // Translucent drawing over translucent drawing rounds twice (into the picture and onto the
    // screen); opaque parts come out the same.
    EXPECT_LE(MaxDifference(*direct, *cached), 3);
    EXPECT_EQ(cached->GetPixel32(20, 20), direct->GetPixel32(20, 20)) << "outside the picture";
    // The picture covers what the dialog draws, not the whole screen.
    EXPECT_NEAR(layer->pictureRect().width, 400, 1);
    // The 400 by 300 size is the panel's; the picture and the badge lie wholly inside it.
    EXPECT_NEAR(layer->pictureRect().height, 300, 1);
}

TEST_F(UiCachedLayerTest, ScaledLayerLandsWhereTheScaledSubtreeWould) {
    dialog->transform()->localScale = {0.5f, 0.5f, 1};
    DrawFrames(1);
    const auto direct = Frame();
    layer->Freeze({1, 1, 1});
    DrawFrames(1);
    const auto cached = Frame();
    // Scaled from the full-size picture: filtered differently, in the same place.
    const Color32 inside = cached->GetPixel32(360 - 90, 640 - 60);
    const Color32 want = direct->GetPixel32(360 - 90, 640 - 60);
    EXPECT_NEAR(inside.r, want.r, 6);
    EXPECT_NEAR(inside.g, want.g, 6);
    // At half scale the panel reaches 200 * 0.5 = 100 px from the centre, so the point at 90 is
    // inside it and the one at 110 is on the background.
    const Color32 outside = cached->GetPixel32(360 - 110, 640);
    const Color32 background = direct->GetPixel32(360 - 110, 640);
    EXPECT_EQ(outside, background) << "half the panel's width from the centre is past its edge";
    EXPECT_EQ(layer->picturesTaken(), 1);
    EXPECT_NEAR(layer->pictureRect().width, 400, 1) << "taken at rest size, not at the drawn size";
}

TEST_F(UiCachedLayerTest, ChangedDrawingIsTakenAgainWhileFrozenAndEndsTheLayerOnceSettled) {
    layer->Freeze({1, 1, 1});
    DrawFrames(1);
    panel->color = Color(0.1f, 0.2f, 0.9f, 1);
    DrawFrames(1);
    EXPECT_EQ(layer->picturesTaken(), 2);
    EXPECT_TRUE(layer->frozen());
    auto f = Frame();
    // The sampled point is on the panel but clear of the picture and the badge. The panel is now
    // opaque, so its blue of 0.9 * 255, about 230, arrives unmixed.
    EXPECT_NEAR(f->GetPixel32(360 - 150, 640 - 100).b, 230, 3) << "the changed panel is on the screen";

    // From here a changed drawing has another effect: before Settle it led to a new picture, after
    // it the layer stops being frozen.
    layer->Settle();
    DrawFrames(1);
    EXPECT_EQ(layer->picturesTaken(), 2) << "nothing changed: the settled picture stays";
    EXPECT_TRUE(layer->frozen());
    badge->color = Color(1, 1, 0, 1);
    DrawFrames(1);
    EXPECT_FALSE(layer->frozen()) << "a settled layer whose drawing changes is drawn directly";
    EXPECT_EQ(layer->picturesTaken(), 2);
    f = Frame();
    // The centre of the badge, which spans 60 to 150 across and 40 to 100 up. Yellow here with the
    // count still at 2 means it was drawn without a picture.
    const Color32 yellow = f->GetPixel32(360 + 105, 640 + 70);
    EXPECT_GE(yellow.r, 250);
    EXPECT_GE(yellow.g, 250);
}

TEST_F(UiCachedLayerTest, DrawingThatKeepsChangingFallsBackToDirectDrawing) {
    layer->Freeze({1, 1, 1});
    // A new color in every frame makes each picture stale. Two frames more than the cap show that
    // the count stops there and the layer unfreezes without Settle.
    for (int i = 0; i < CachedLayer::kMaxPictures + 2; ++i) {
        badge->color = Color(0.1f * static_cast<float>(i), 0.5f, 0.2f, 1);
        DrawFrames(1);
    }
    EXPECT_EQ(layer->picturesTaken(), CachedLayer::kMaxPictures);
    EXPECT_FALSE(layer->frozen());
}

TEST_F(UiCachedLayerTest, OnlyTheChangedPartOfTheScreenIsDrawnAgain) {
    auto* sdl = dynamic_cast<SdlRenderer*>(&backend->renderer());
    ASSERT_NE(sdl, nullptr);
    layer->Freeze({1, 1, 1});
    // The first of these frames has to take the picture, so the zero below speaks for the latest
    // frame, not for the sum of all three.
    DrawFrames(3);
    EXPECT_EQ(sdl->redrawnPixels(), 0) << "a still layer draws nothing again";
    dialog->transform()->localScale = {0.8f, 0.8f, 1};
    DrawFrames(1);
    EXPECT_GT(sdl->redrawnPixels(), 0);
    // Shrinking to 0.8 uncovers background inside the old outline, so the whole old box of 120,000
    // pixels may be redrawn, with 4,000 to spare. The full screen would be 921,600.
    EXPECT_LE(sdl->redrawnPixels(), 400LL * 300 + 4000) << "the panel's box, not the screen";
    EXPECT_EQ(layer->picturesTaken(), 1);
}

TEST_F(UiCachedLayerTest, DrawnOnDemandThePictureIsTakenWhenAFrameIsRead) {
    DrawEveryFrame(false);
    layer->Freeze({1, 1, 1});
    DrawFrames(3);
    EXPECT_EQ(layer->picturesTaken(), 0) << "no frame was read";
    const auto f = Frame();
    EXPECT_EQ(layer->picturesTaken(), 1);
    // The background has more blue than red. The panel over it gives red 0.9 * 0.8 + 0.2 * 0.2 =
    // 0.76 and blue 0.44, so more red than blue proves the panel is there.
    const Color32 c = f->GetPixel32(360 - 150, 640 - 100);
    EXPECT_GT(c.r, c.b) << "the panel is drawn from the picture";
}

// The 40 dots form four rows of ten and stay inside the panel, so they add drawing work without
// making the picture larger.
TEST_F(UiCachedLayerTest, HiddenLayerIsDrawnInPartsIntoTheSamePicture) {
    // Many small draws over the panel, so the picture takes several frames' parts.
    for (int i = 0; i < 40; ++i)
        MakeImage(
            dialog, "dot",
            {-190.0f + static_cast<float>(i % 10) * 38, -140.0f + static_cast<float>(i / 10) * 70, 30, 30},
            Color(0.1f * static_cast<float>(i % 10), 0.3f, 0.8f, 1));
    DrawFrames(1);
    const auto direct = Frame();
    dialog->transform()->localScale = {0, 0, 1};  // waiting to scale in from nothing
    layer->Freeze({1, 1, 1});
    int frames = 0;
    // The cap of 20 ends the loop even if the picture is never completed.
    for (; frames < 20 && !layer->complete(); ++frames) DrawFrames(1);
    EXPECT_GT(frames, 1) << "drawn a part a frame while hidden";
    // All the parts go into one picture and count once.
    EXPECT_EQ(layer->picturesTaken(), 1);
    dialog->transform()->localScale = {1, 1, 1};
    DrawFrames(1);
    EXPECT_LE(MaxDifference(*direct, *Frame()), 3);
}

TEST_F(UiCachedLayerTest, LayerShownBeforeItsPictureIsDoneDrawsTheRestAtOnce) {
    for (int i = 0; i < 40; ++i)
        MakeImage(
            dialog, "dot",
            {-190.0f + static_cast<float>(i % 10) * 38, -140.0f + static_cast<float>(i / 10) * 70, 30, 30},
            Color(0.8f, 0.1f * static_cast<float>(i % 10), 0.2f, 1));
    DrawFrames(1);
    const auto direct = Frame();
    dialog->transform()->localScale = {0, 0, 1};
    layer->Freeze({1, 1, 1});
    DrawFrames(1);
    // Without an unfinished picture at this point, the rest of the test would prove nothing.
    ASSERT_FALSE(layer->complete());
    dialog->transform()->localScale = {1, 1, 1};
    // One visible frame has to finish the picture and show it; a partly drawn dialog would fail
    // the comparison below.
    DrawFrames(1);
    EXPECT_TRUE(layer->complete());
    EXPECT_LE(MaxDifference(*direct, *Frame()), 3);
}

TEST_F(UiCachedLayerTest, RendererThatGainsNothingFromPicturesDrawsTheSubtreeDirectly) {
    auto* sdl = dynamic_cast<SdlRenderer*>(&backend->renderer());
    ASSERT_NE(sdl, nullptr);
    sdl->SetCaching(false);  // every draw straight to SDL, as on a GPU
    ASSERT_FALSE(sdl->layersPayOff());
    DrawFrames(1);
    const auto direct = Frame();
    layer->Freeze({1, 1, 1});
    DrawFrames(2);
    EXPECT_EQ(layer->picturesTaken(), 0);
    // Exact equality, without the tolerance of 3 used elsewhere, because with no picture in
    // between nothing is rounded twice.
    EXPECT_EQ(MaxDifference(*direct, *Frame()), 0);
}

TEST_F(UiCachedLayerTest, DisablingTheLayerFreesItsPicture) {
    layer->Freeze({1, 1, 1});
    DrawFrames(1);
    ASSERT_NE(layer->picture(), nullptr);
    // No frame is drawn after this, so the picture must go during the deactivation itself.
    dialog->SetActive(false);
    EXPECT_EQ(layer->picture(), nullptr);
    EXPECT_FALSE(layer->frozen());
}
