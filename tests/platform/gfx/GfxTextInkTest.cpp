/*
 * Draws the same text in two ways on one frame, at (10, 20) and at (10, 200), and compares the two
 * rectangles pixel by pixel. One pair sets a tint or vertex colours against ink rendered into the
 * texture, the other sets single glyphs copied from a strip against the whole text. A drawing test
 * calls Background, which begins the frame, then draws both copies, reads the pixels and ends the
 * frame. The positions are fixed in the helpers, so a text must be at most 180 pixels high or its
 * copies would overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/GlyphStrip.h"
#include "platform/gfx/TextRenderer.h"

namespace {
TextStyle Style(int size, bool bold = false) {
    TextStyle s;
    s.font = FontId::Korean;
    s.fontSize = size;
    s.bold = bold;
    return s;
}

// The largest difference of any channel between the screen rectangles at (10, 20) and (10, 200).
int LargestDifference(const Texture2D& frame, int w, int h) {
    int worst = 0;
    for (int row = 0; row < h; ++row)
        for (int x = 10; x < 10 + w; ++x) {
            const Color32 a = frame.GetPixel32(x, 20 + row), b = frame.GetPixel32(x, 200 + row);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    return worst;
}

// The mean difference per channel between the same rectangles.
double MeanDifference(const Texture2D& frame, int w, int h) {
    double sum = 0;
    for (int row = 0; row < h; ++row)
        for (int x = 10; x < 10 + w; ++x) {
            const Color32 a = frame.GetPixel32(x, 20 + row), b = frame.GetPixel32(x, 200 + row);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    // Three channels are summed for each pixel, so a 200 by 80 text divides by 48000. The
    // rectangle must not be empty.
    return sum / (3.0 * w * h);
}

class GfxTextInk : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the fonts or a working backend.
        ASSERT_TRUE(Font::Available()) << "Noto Sans CJK (fonts-noto-cjk) is needed";
        TextRenderer::ClearCache();
        // Strips outlive a single test; without this the strip count checked in the last test
        // would include those made by earlier ones.
        GlyphStrip::ClearAll();
        backend = std::make_unique<HeadlessBackend>(BackendOptions{{720, 400}});
        ASSERT_TRUE(backend->ok());
    }
    Renderer& renderer() { return backend->renderer(); }
    // Over a patterned background, so that blending errors show against both light and dark.
    void Background() {
        renderer().BeginFrame(Color(0.2f, 0.1f, 0.35f, 1));
        // The stripes run the full height of the screen, so both copies of a text lie over the
        // same background columns and differ only by how they were drawn.
        for (int x = 0; x < 720; x += 60)
            renderer().DrawQuad(nullptr, Rect(static_cast<float>(x), 0, 30, 400), Color(0.8f, 0.9f, 0.5f, 1));
    }
    std::unique_ptr<HeadlessBackend> backend;
};
}  // namespace

TEST_F(GfxTextInk, TextInItsColourMatchesTheTintedWhiteText) {
    struct Case {
        Color color;
        bool bold;
    };
    for (const Case& c : {Case{Color(1, 0.45f, 0.2f, 1), false}, Case{Color(0.05f, 0.02f, 0.15f, 0.6f), true},
                          Case{Color(1, 1, 1, 0.55f), false}, Case{Color(0.3f, 0.8f, 1, 0.9f), true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.color.r << "," << c.color.g << "," << c.color.b << "," << c.color.a);
        const TextStyle style = Style(40, c.bold);
        const auto white = TextRenderer::Render("Keyfall 1,234", style);
        const Color32 ink = Color32::From(c.color);
        // The same colour at top and bottom gives a flat ink. It is already in this texture, which
        // is therefore drawn with white below, while the white text gets its colour only as a tint
        // when drawn.
        const auto colored = TextRenderer::Render("Keyfall 1,234", style, TextInk{ink, ink});
        ASSERT_TRUE(white && colored);
        // The colored text is drawn and compared at the white text's size; a different size would
        // stretch it and blur the comparison.
        ASSERT_EQ(white->width(), colored->width());
        ASSERT_EQ(white->height(), colored->height());
        const auto w = static_cast<float>(white->width()), h = static_cast<float>(white->height());
        Background();
        renderer().DrawQuad(white.get(), Rect(10, 20, w, h), c.color);
        renderer().DrawQuad(colored.get(), Rect(10, 200, w, h), Color::white());
        const auto frame = renderer().ReadPixels();
        renderer().EndFrame();
        EXPECT_LE(LargestDifference(*frame, white->width(), white->height()), 2);
    }
}

TEST_F(GfxTextInk, GradientInkMatchesVertexColouredText) {
    const TextStyle style = Style(60, true);
    const Color32 top(255, 255, 255, 255), bottom(255, 150, 200, 255);
    const auto white = TextRenderer::Render("Keyfall", style);
    const auto colored = TextRenderer::Render("Keyfall", style, TextInk{top, bottom});
    ASSERT_TRUE(white && colored);
    const auto w = static_cast<float>(white->width()), h = static_cast<float>(white->height());
    // Green tells the two ends apart: it runs from 255 at the top to 150 at the bottom, while red
    // is 255 in both. Row 0 is the bottom one.
    EXPECT_GE(colored->GetPixel32(0, white->height() - 1).g, 253) << "the first row is the top colour";
    EXPECT_NEAR(colored->GetPixel32(0, 0).g, 150, 2) << "the last row is the bottom colour";
    Background();
    // The white text with its top corners in one colour and its bottom ones in the other.
    const Color t = top.ToColor(), b = bottom.ToColor();
    // Position, colour and texture coordinate of each corner, with y and v both growing upwards,
    // so the corners at 20 + h take the top colour. The indices make two triangles that share the
    // diagonal from corner 0 to corner 2.
    const Vertex quad[4] = {{{10, 20 + h}, t, {0, 1}},
                            {{10 + w, 20 + h}, t, {1, 1}},
                            {{10 + w, 20}, b, {1, 0}},
                            {{10, 20}, b, {0, 0}}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    renderer().DrawGeometry(white.get(), quad, indices);
    renderer().DrawQuad(colored.get(), Rect(10, 200, w, h), Color::white());
    const auto frame = renderer().ReadPixels();
    renderer().EndFrame();
    // Triangles sample texels a little off the pixel grid, which a straight copy does not: the
    // glyph edges differ a little, the colours inside the glyphs not.
    EXPECT_LE(MeanDifference(*frame, white->width(), white->height()), 5.0);
    int inside = 0, worst = 0;
    // The margin of two keeps the 5 by 5 window around each pixel inside the texture.
    for (int y = 2; y + 2 < colored->height(); ++y)
        for (int x = 2; x + 2 < colored->width(); ++x) {
            bool solid = true;  // two pixels away from any edge
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    solid = solid && colored->GetPixel32(x + dx, y + dy).a == 255;
            if (!solid) continue;
            ++inside;
            const Color32 a = frame->GetPixel32(10 + x, 20 + y), b = frame->GetPixel32(10 + x, 200 + y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    // Without enough solid pixels the next check would prove nothing, as worst stays 0 when none
    // is compared.
    EXPECT_GT(inside, 500);
    EXPECT_LE(worst, 4);
}

TEST_F(GfxTextInk, StripLaysNumbersOutAsTheShapedTextWouldBe) {
    for (int size : {24, 48, 93}) {
        SCOPED_TRACE(size);
        const TextStyle style = Style(size, size == 48);
        GlyphStrip* strip = GlyphStrip::For(style);
        ASSERT_NE(strip, nullptr);
        const Color32 ink(250, 220, 90, 255);
        const auto stripTexture = strip->Texture(TextInk{ink, ink});
        ASSERT_TRUE(stripTexture);
        for (const char* number : {"0", "1234567890", "12,345", "+250", "x12", "99.5%", "3:07", "18/20"}) {
            SCOPED_TRACE(number);
            std::vector<GlyphStrip::Placed> glyphs;
            int width = 0;
            ASSERT_TRUE(strip->Layout(number, glyphs, width)) << "digits and signs sit edge to edge";
            const Vector2 shaped = TextRenderer::Measure(number, style);
            // The strip adds up its own positions, so its width has to equal the measured one
            // exactly: a layout done with either must fit the other.
            EXPECT_EQ(static_cast<float>(width), shaped.x);
            EXPECT_EQ(static_cast<float>(strip->height()), shaped.y);
            // Each character copied from the strip at its pen position draws the shaped text.
            const auto whole = TextRenderer::Render(number, style, TextInk{ink, ink});
            ASSERT_TRUE(whole);
            Background();
            const auto h = static_cast<float>(strip->height());
            const auto stripWidth = static_cast<float>(strip->textureWidth());
            // The last rectangle picks the glyph's part of the strip in fractions of its width:
            // column 30 and width 20 in a strip 400 wide give 0.075 and 0.05. The full height is
            // taken, so glyphs need only a horizontal position.
            for (const GlyphStrip::Placed& g : glyphs)
                renderer().DrawQuad(
                    stripTexture.get(),
                    Rect(10.0f + static_cast<float>(g.penX), 20, static_cast<float>(g.width), h),
                    Color::white(),
                    Rect(static_cast<float>(g.column) / stripWidth, 0,
                         static_cast<float>(g.width) / stripWidth, 1));
            renderer().DrawQuad(whole.get(), Rect(10, 200, static_cast<float>(width), h), Color::white());
            const auto frame = renderer().ReadPixels();
            renderer().EndFrame();
            EXPECT_LE(LargestDifference(*frame, width, strip->height()), 2);
        }
    }
}

TEST_F(GfxTextInk, StripRefusesWhatItCannotLayOut) {
    GlyphStrip* strip = GlyphStrip::For(Style(32));
    ASSERT_NE(strip, nullptr);
    std::vector<GlyphStrip::Placed> glyphs;
    int width = 0;
    EXPECT_FALSE(strip->Layout("12 345", glyphs, width)) << "a space may wrap";
    // Digits and the dot are laid out in the test above, so it is the letters that are refused
    // here, although "x" is accepted there.
    EXPECT_FALSE(strip->Layout("Lv.3", glyphs, width));
    EXPECT_FALSE(strip->Layout("", glyphs, width));
    EXPECT_EQ(GlyphStrip::For(Style(32)), strip) << "one strip per face and size";
    EXPECT_NE(GlyphStrip::For(Style(32, true)), strip);
    // The regular style was asked for twice and the bold one once, which makes two strips.
    EXPECT_EQ(GlyphStrip::stripCount(), 2u);
}
