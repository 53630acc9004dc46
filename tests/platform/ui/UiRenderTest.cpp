/*
 * Draws small canvases for real and checks the pixels, or the counters the render system keeps.
 * Each test builds its objects, calls DrawFrames and only then fetches the picture with Frame, so
 * a later change needs both calls again before it can be seen. Pixel positions are written as the
 * screen centre plus an offset, with y upwards, because the rectangles given to MakeImage are
 * measured from the parent's centre. Probes sit a few pixels inside or outside an edge, so that
 * rounding at the edge itself does not matter.
 */
#include "platform/gfx/Font.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiTestHelpers.h"

namespace {
class UiRenderTest : public UiRenderFixture {
protected:
    // Alpha is not compared, and each channel may be off by tol to allow for rounding in the
    // blend.
    static void ExpectColor(Color32 got, Color32 want, int tol = 3) {
        EXPECT_NEAR(got.r, want.r, tol);
        EXPECT_NEAR(got.g, want.g, tol);
        EXPECT_NEAR(got.b, want.b, tol);
    }
    // Pixels that differ from the background inside a screen rectangle.
    static int Inked(const Texture2D& f, Rect r, Color32 background) {
        // The upper bounds are exclusive and fractions are cut off: a rectangle from 0 to 255
        // reads columns 0 to 254. The rectangle is not clipped to the texture here, so callers
        // pass one that lies inside the frame.
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                const Color32 c = f.GetPixel32(x, y);
                // The three channel differences are summed, so very faint edge pixels do not
                // count: over black, a grey of 20 gives 60 and is ignored, while 21 gives 63 and
                // counts.
                if (std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                        std::abs(c.b - background.b) >
                    60)
                    ++n;
            }
        return n;
    }
    const Color32 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0};
};
}  // namespace

TEST_F(UiRenderTest, ImagesLandWhereTheirRectanglesAreAtTheCanvasScale) {
    UseScreen(1080, 1920);  // scale 1.5
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->gameObject(), "red", {-100, -100, 200, 200}, Color(1, 0, 0));
    DrawFrames(1);
    auto f = Frame();
    ExpectColor(f->GetPixel32(540, 960), red);
    // 200 units at scale 1.5 are 300 pixels, 150 to each side of the centre (540, 960). The probes
    // at 148 and 152 enclose that edge, so drawing at scale 1 or 2 would fail one of them.
    ExpectColor(f->GetPixel32(540 - 148, 960 + 148), red);
    {
        SCOPED_TRACE("200 units are 300 pixels");
        ExpectColor(f->GetPixel32(540 - 152, 960), black);
    }
    ExpectColor(f->GetPixel32(540 + 152, 960), black);
}

TEST_F(UiRenderTest, LayersDrawByDepthAndObjectsByHierarchy) {
    // Made in the reverse of drawing order, so that creation order cannot produce the expected
    // picture by accident.
    Canvas* top = MakeCanvas("top", 10);
    Canvas* bottom = MakeCanvas("bottom", 0);
    MakeImage(top->gameObject(), "blue", {-50, -50, 100, 100}, Color(0, 0, 1));
    MakeImage(bottom->gameObject(), "red", {-100, -100, 200, 200}, Color(1, 0, 0));
    // Covers only the upper right quarter of the red square. The probe at +70, +70 lies in both of
    // these but outside the blue square, which ends at +50.
    Image* greenImage = MakeImage(bottom->gameObject(), "green", {0, 0, 100, 100}, Color(0, 1, 0));
    DrawFrames(1);
    auto f = Frame();
    {
        SCOPED_TRACE("the higher layer is on top though made first");
        ExpectColor(f->GetPixel32(360, 640), blue);
    }
    {
        SCOPED_TRACE("a later sibling covers an earlier one");
        ExpectColor(f->GetPixel32(360 + 70, 640 + 70), green);
    }
    // Now green is drawn before red, and the same pixel must change from green to red.
    greenImage->gameObject()->SetAsFirstSibling();
    DrawFrames(1);
    f = Frame();
    ExpectColor(f->GetPixel32(360 + 70, 640 + 70), red);
}

TEST_F(UiRenderTest, GroupAlphaBlendsAndMasksClip) {
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage(canvas->gameObject(), "panel", {-200, -200, 400, 400}, Color(1, 0, 0));
    GameObject* half = GameObject::Create("half", canvas->gameObject());
    // Stretched over the canvas so that its centre is the canvas centre, and the child's rectangle
    // below can be read like the panel's.
    half->transform()->StretchToParent();
    half->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Covers -100 to 0 on both axes, over the panel, which was made earlier and so is drawn
    // beneath. At alpha 0.5 the probe at -50, -50 gets half of 255 from each, about 128 red and
    // 128 blue.
    MakeImage(half, "blue", {-100, -100, 100, 100}, Color(0, 0, 1));
    panel->gameObject()->AddComponent<RectMask2D>();
    // Outside the half-transparent group, so it keeps its full green. It runs from -400 to 400
    // while the panel ends at 200: the probe at 190 must be green and the one at 210 black.
    MakeImage(panel->gameObject(), "wide", {-400, 150, 800, 20}, Color(0, 1, 0));  // overhangs the panel
    DrawFrames(1);
    auto f = Frame();
    const Color32 c = f->GetPixel32(360 - 50, 640 - 50);
    EXPECT_NEAR(c.r, 128, 6);
    EXPECT_NEAR(c.b, 128, 6);
    ExpectColor(f->GetPixel32(360, 640 + 160), green);
    ExpectColor(f->GetPixel32(360 + 190, 640 + 160), green);
    {
        SCOPED_TRACE("clipped at the panel's edge");
        ExpectColor(f->GetPixel32(360 + 210, 640 + 160), black);
    }
}

TEST_F(UiRenderTest, SlicedImagesKeepTheirCornersAndFillsCut) {
    auto tex = Texture2D::Create(9, 9);
    tex->Fill(Color32(0, 0, 255));
    // A red centre of 3 x 3 texels inside a blue border 3 texels wide, so the colour of a pixel
    // tells which slice it came from.
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x) tex->SetPixel(x, y, Color32(255, 0, 0));
    // Without point sampling the blue and red would blend where the stretched slices meet, and the
    // probes could read a mixture.
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas->gameObject(), "sliced", {-150, -150, 300, 300});
    // The image starts at x = 360 - 150 = 210 and its border should end at 213. The probe 2 pixels
    // in is blue and the one 10 pixels in is red. If the sprite were scaled as a whole, each texel
    // would be about 33 pixels wide and the second probe would still be blue.
    img->sprite = Sprite::Create(tex, Rect(0, 0, 9, 9), {0.5f, 0.5f}, SpriteBorder{3, 3, 3, 3});
    img->type = Image::Type::Sliced;
    Image* bar = MakeImage(canvas->gameObject(), "bar", {-300, 400, 200, 40}, Color(0, 1, 0));
    bar->type = Image::Type::Filled;
    // The bar runs from x = 60 to 260, so a quarter of it ends at 110: the probe at 80 is filled
    // and the one at 130 is not.
    bar->fillAmount = 0.25f;
    DrawFrames(1);
    auto f = Frame();
    {
        SCOPED_TRACE("border stays 3 px");
        ExpectColor(f->GetPixel32(360 - 148, 640 - 148), blue);
    }
    {
        SCOPED_TRACE("the centre stretches");
        ExpectColor(f->GetPixel32(360 - 140, 640), red);
    }
    ExpectColor(f->GetPixel32(360 - 300 + 20, 640 + 420), green);
    {
        SCOPED_TRACE("a quarter filled");
        ExpectColor(f->GetPixel32(360 - 300 + 70, 640 + 420), black);
    }
}

TEST_F(UiRenderTest, TextsDrawLatinKoreanAndJapaneseGlyphs) {
    // Without a font no glyphs can be drawn, and a failure would tell about the machine, not the
    // code.
    if (!Font::Available()) GTEST_SKIP() << "no font installed";
    Canvas* canvas = MakeCanvas();
    const char* lines[] = {"Keyfall", "피아노 타일", "ピアノの鍵"};
    for (int i = 0; i < 3; ++i) {
        Text* t = GameObject::Create("text", canvas->gameObject())->AddComponent<Text>();
        // The centres are at 200, 50 and -100 from the middle. With boxes 80 high this leaves 70
        // units between them, so the ink of one line is not counted for another.
        t->transform()->Place({0.5f, 0.5f}, {600, 80}, {0, 200.0f - 150 * i});
        t->text = lines[i];
        t->fontSize = 48;
        t->font = i == 2 ? FontId::Japanese : FontId::Korean;
        t->alignment = TextAnchor::MiddleCenter;
    }
    DrawFrames(1);
    auto f = Frame();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i]);
        // The same box in screen pixels: the first line covers x 60 to 660 and y 800 to 880, and
        // each further one lies 150 lower.
        const Rect r(60, 640 + 200.0f - 150 * i - 40, 600, 80);
        EXPECT_GT(Inked(*f, r, black), 600) << "glyphs, not empty boxes or nothing";
    }
    // Counting pixels cannot tell which glyph was drawn, so one character from each of the last
    // two lines is looked up in its font.
    EXPECT_TRUE(Font::HasGlyph(FontId::Korean, U'피'));
    EXPECT_TRUE(Font::HasGlyph(FontId::Japanese, U'鍵'));
}

TEST_F(UiRenderTest, BestFitShrinksLongTextsIntoTheirBox) {
    if (!Font::Available()) GTEST_SKIP() << "no font installed";
    Canvas* canvas = MakeCanvas();
    Text* t = GameObject::Create("text", canvas->gameObject())->AddComponent<Text>();
    t->transform()->Place({0.5f, 0.5f}, {200, 40});
    t->text = "A rather long label for a small box";
    // The label stays on one line, so only a smaller font can make it fit the width.
    t->horizontalOverflow = Text::WrapMode::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 40;
    DrawFrames(1);
    // Read after a frame has been drawn with the settings above. The label is too wide at 40, so
    // the size must have come down, but not below the minimum.
    EXPECT_LT(t->appliedFontSize(), 40);
    EXPECT_GE(t->appliedFontSize(), 8);
    auto f = Frame();
    // The box starts at x = 360 - 100 = 260. The scan ends at column 254, which leaves a few
    // pixels for glyph edges that reach slightly over.
    EXPECT_EQ(Inked(*f, Rect(0, 0, 255, 1280), black), 0) << "nothing spills left of the box";
}

// The size chosen is the largest in range that fits: the next size up would not.
TEST_F(UiRenderTest, BestFitPicksTheLargestSizeThatFits) {
    if (!Font::Available()) GTEST_SKIP() << "no font installed";
    struct Case {
        const char* text;
        Vector2 box;
        int min, max;
    };
    const Case cases[] = {
        {"A rather long label for a small box", {200, 40}, 8, 40},     // width-bound
        {"Short", {600, 200}, 8, 40},                                  // the largest size fits
        {"Tall box, low line", {700, 22}, 8, 60},                      // height-bound
        {"Nothing fits this box at any size at all", {12, 6}, 8, 40},  // the smallest size
        {"Composer 9999 - Song 9999", {300, 50}, 10, 120},             // a wide range
        {"One size", {50, 10}, 20, 20},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = GameObject::Create("fit", canvas->gameObject())->AddComponent<Text>();
        t->transform()->Place({0.5f, 0.5f}, c.box);
        t->text = c.text;
        t->horizontalOverflow = Text::WrapMode::Overflow;
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = c.min;
        t->resizeTextMaxSize = c.max;
        DrawFrames(1);
        const int chosen = t->appliedFontSize();
        ASSERT_GE(chosen, c.min);
        ASSERT_LE(chosen, c.max);
        // A second text without best fit, whose font size the test sets itself. It measures each
        // size independently of the one the first text chose.
        Text* probe = GameObject::Create("probe", canvas->gameObject())->AddComponent<Text>();
        probe->text = c.text;
        // Half a unit of slack on each axis keeps rounding in the measured size from deciding the
        // result.
        auto fits = [&](int size) {
            probe->fontSize = size;
            const Vector2 m = probe->preferredSize();
            return m.x <= c.box.x + 0.5f && m.y <= c.box.y + 0.5f;
        };
        // At the minimum the text need not fit, as in the case where nothing does, so fitting is
        // asked for only above it. Likewise there is no larger size to rule out at the maximum.
        // For "One size" both checks drop out, and the range alone forces 20.
        if (chosen > c.min) {
            EXPECT_TRUE(fits(chosen));
        }
        if (chosen < c.max) {
            EXPECT_FALSE(fits(chosen + 1));
        }
        // Both go before the next case, so that texts do not pile up on the shared canvas.
        GameObject::Destroy(t->gameObject());
        GameObject::Destroy(probe->gameObject());
    }
}

TEST_F(UiRenderTest, DrawingBatchesSharedTexturesAndSkipsWhatIsOffScreen) {
    Canvas* canvas = MakeCanvas();
    // Spaced 30 apart and 20 wide, from -300 to 290, so all of them fit in the 720 units of the
    // canvas. None has a sprite, so nothing should split the batch.
    for (int i = 0; i < 20; ++i) MakeImage(canvas->gameObject(), "i", {-300.0f + 30 * i, 0, 20, 20});
    MakeImage(canvas->gameObject(), "far", {2000, 0, 20, 20});
    DrawFrames(1);
    // 21 images exist; the one at x = 2000 lies past the right edge and must not be counted.
    EXPECT_EQ(UIRenderSystem::Get().lastGraphicCount(), 20);
    EXPECT_EQ(UIRenderSystem::Get().lastBatchCount(), 1);
}
