/*
 * Draws small scenes into a 320 x 240 headless screen and checks the pixels read back from it. The
 * fixture opens a black frame before each test body; a test then issues its draws, closes the
 * frame and compares chosen pixels, mostly through Frame(). Expected values are worked out by hand
 * from the pixel centre and the rectangle, so sample points sit inside a band or just beside an
 * edge. Draw counters, PNG saving and texture lifetime across renderers are checked on the same
 * setup, while the last test builds a NullRenderer without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Screen.h"
#include "platform/gfx/Renderer.h"

namespace {
class GfxRender : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs with r still null. The
    // black clear is what lets tests expect kBlack wherever nothing was drawn.
    void SetUp() override {
        backend = std::make_unique<HeadlessBackend>(BackendOptions{{320, 240}});
        ASSERT_TRUE(backend->ok());
        r = &backend->renderer();
        r->BeginFrame(Color::black());
    }
    // Reads the frame back; coordinates of the result are screen pixels, y up.
    std::shared_ptr<Texture2D> Frame() {
        // The frame has to be ended before it is read, so a test calls this once, after its last
        // draw.
        r->EndFrame();
        auto frame = r->ReadPixels();
        EXPECT_TRUE(frame);
        return frame;
    }
    // Alpha is not compared. The tolerance absorbs blend rounding: half of 255 is 127.5, which may
    // come out as 127 or 128.
    static void ExpectNear(Color32 got, Color32 want, int tolerance = 2) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }
    std::unique_ptr<HeadlessBackend> backend;
    // Borrowed from backend: it dangles once backend is reset and must be fetched again after a
    // Resize.
    Renderer* r = nullptr;
};

const Color32 kBlack(0, 0, 0, 255);
const Color32 kRed(255, 0, 0, 255);
const Color32 kBlue(0, 0, 255, 255);
}  // namespace

TEST_F(GfxRender, QuadLandsWithOriginBottomLeft) {
    EXPECT_EQ(r->width(), 320);
    EXPECT_EQ(r->height(), 240);
    EXPECT_EQ(Screen::width(), 320);
    r->DrawQuad(nullptr, Rect(10, 20, 40, 30), Color(1, 0, 0, 1));
    const auto f = Frame();
    ASSERT_EQ(f->height(), 240);
    EXPECT_EQ(f->format(), TextureFormat::RGB24);
    // The quad covers x 10 to 49 and y 20 to 49, so the next two samples lie just inside opposite
    // corners.
    EXPECT_EQ(f->GetPixel32(30, 35), kRed);
    EXPECT_EQ(f->GetPixel32(11, 21), kRed);
    EXPECT_EQ(f->GetPixel32(48, 48), kRed);
    EXPECT_EQ(f->GetPixel32(30, 15), kBlack);   // below
    EXPECT_EQ(f->GetPixel32(30, 55), kBlack);   // above
    // The quad's middle is at y 35; counted from the top instead, that row would be 240 - 35 =
    // 205.
    EXPECT_EQ(f->GetPixel32(30, 205), kBlack);  // where a y-down renderer would have drawn it
    // One quad counts as one call and two triangles, and the counters still hold their values
    // after the frame has ended and been read.
    EXPECT_EQ(r->drawCallCount(), 1);
    EXPECT_EQ(r->triangleCount(), 2);
}

TEST_F(GfxRender, PerVertexColoursBlendAcrossTheQuad) {
    // Left edge red, right edge blue.
    const Vertex v[4] = {{{0, 0}, Color(1, 0, 0, 1), {}},
                         {{200, 0}, Color(0, 0, 1, 1), {}},
                         {{200, 100}, Color(0, 0, 1, 1), {}},
                         {{0, 100}, Color(1, 0, 0, 1), {}}};
    // Two triangles sharing the diagonal from corner 0 to corner 2; a wrong interpolation in
    // either would show along the middle row.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r->DrawGeometry(nullptr, v, idx);
    const auto f = Frame();
    const Color32 left = f->GetPixel32(2, 50), mid = f->GetPixel32(100, 50), right = f->GetPixel32(197, 50);
    // Pixel 2 has its centre at 2.5 of 200, about 1% of the way to blue: red is near 252 and blue
    // near 3. Pixel 197 mirrors this.
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.b, 15);
    EXPECT_GT(right.b, 240);
    EXPECT_LT(right.r, 15);
    EXPECT_NEAR(mid.r, 128, 6);
    EXPECT_NEAR(mid.b, 128, 6);
}

TEST_F(GfxRender, AlphaBlendsOverWhatIsBelow) {
    r->DrawQuad(nullptr, Rect(0, 0, 100, 100), Color(0, 0, 1, 1));
    r->DrawQuad(nullptr, Rect(0, 0, 100, 100), Color(1, 0, 0, 0.5f));
    // Half red over full blue gives 127.5 in both channels. Swapping the two draws would leave
    // plain blue.
    ExpectNear(Frame()->GetPixel32(50, 50), Color32(128, 0, 127, 255));
}

TEST_F(GfxRender, ClipLimitsDrawingAndNests) {
    r->PushClip(Rect(100, 100, 50, 40));
    r->DrawQuad(nullptr, Rect(0, 0, 320, 240), Color(1, 0, 0, 1));
    r->PushClip(Rect(0, 0, 120, 120));  // intersects to (100, 100)-(120, 120)
    r->DrawQuad(nullptr, Rect(0, 0, 320, 240), Color(0, 0, 1, 1));
    // The intersection is empty, which must not be taken for "no clip": the green quad would then
    // cover the whole screen, (305, 5) included.
    r->PushClip(Rect(300, 0, 10, 10));  // outside the current clip: draws nothing
    r->DrawQuad(nullptr, Rect(0, 0, 320, 240), Color(0, 1, 0, 1));
    r->PopClip();
    r->PopClip();
    r->PopClip();
    // Lies outside the first clip, so it would vanish if one of the three clips were still in
    // force.
    r->DrawQuad(nullptr, Rect(0, 0, 10, 10), Color(1, 1, 1, 1));
    const auto f = Frame();
    EXPECT_EQ(f->GetPixel32(110, 110), kBlue);
    EXPECT_EQ(f->GetPixel32(140, 130), kRed);
    // The first clip spans x 100 to 149 and y 100 to 139. This sample and the next are its extreme
    // pixels; the four black ones after them lie just past each side.
    EXPECT_EQ(f->GetPixel32(100, 139), kRed);
    EXPECT_EQ(f->GetPixel32(149, 100), kRed);
    EXPECT_EQ(f->GetPixel32(99, 120), kBlack);
    EXPECT_EQ(f->GetPixel32(150, 120), kBlack);
    EXPECT_EQ(f->GetPixel32(120, 140), kBlack);
    EXPECT_EQ(f->GetPixel32(120, 99), kBlack);
    EXPECT_EQ(f->GetPixel32(305, 5), kBlack);
    EXPECT_EQ(f->GetPixel32(5, 5), Color32(255, 255, 255, 255));  // clip stack fully popped
}

TEST_F(GfxRender, TextureIsDrawnUprightAndTinted) {
    auto t = Texture2D::Create(2, 2);
    // Point sampling gives each texel a flat 50 x 50 block, so the samples at 25 and 75 read pure
    // texel colours.
    t->filterMode = FilterMode::Point;
    t->SetPixel(0, 0, Color32(255, 0, 0, 255));      // bottom-left
    t->SetPixel(1, 0, Color32(0, 255, 0, 255));      // bottom-right
    t->SetPixel(0, 1, Color32(0, 0, 255, 255));      // top-left
    t->SetPixel(1, 1, Color32(255, 255, 255, 255));  // top-right
    r->DrawQuad(t.get(), Rect(0, 0, 100, 100), Color::white());
    r->DrawQuad(t.get(), Rect(200, 0, 100, 100), Color(1, 1, 1, 0.5f));
    const auto f = Frame();
    ExpectNear(f->GetPixel32(25, 25), kRed);
    ExpectNear(f->GetPixel32(75, 25), Color32(0, 255, 0, 255));
    ExpectNear(f->GetPixel32(25, 75), kBlue);
    ExpectNear(f->GetPixel32(75, 75), Color32(255, 255, 255, 255));
    // The tint's alpha of 0.5 halves the red over black: 127.5.
    ExpectNear(f->GetPixel32(225, 25), Color32(128, 0, 0, 255));
}

TEST_F(GfxRender, PixelChangesShowAfterApply) {
    auto t = Texture2D::Create(1, 1);
    t->Fill(Color32(255, 0, 0, 255));
    // The first draw takes the current pixels without an Apply; from then on edits wait for one.
    r->DrawQuad(t.get(), Rect(0, 0, 10, 10), Color::white());
    t->Fill(Color32(0, 0, 255, 255));
    r->DrawQuad(t.get(), Rect(20, 0, 10, 10), Color::white());  // not applied yet: still red
    // Comes in the middle of a frame: the two quads already drawn must keep their red although
    // they use the same texture.
    t->Apply();
    r->DrawQuad(t.get(), Rect(40, 0, 10, 10), Color::white());
    const auto f = Frame();
    ExpectNear(f->GetPixel32(5, 5), kRed);
    ExpectNear(f->GetPixel32(25, 5), kRed);
    ExpectNear(f->GetPixel32(45, 5), kBlue);
}

TEST_F(GfxRender, UvOutsideUnitRangeRepeatsOrClamps) {
    auto t = Texture2D::Create(2, 1);
    t->filterMode = FilterMode::Point;
    t->SetPixel(0, 0, Color32(255, 0, 0, 255));
    t->SetPixel(1, 0, Color32(0, 0, 255, 255));
    t->wrapMode = TextureWrapMode::Repeat;
    // Two copies across 200 pixels: red, blue, red, blue in 50-pixel bands.
    r->DrawQuad(t.get(), Rect(0, 0, 200, 50), Color::white(), Rect(0, 0, 2, 1));
    // Offset tiling: u from -0.5 to 1.5.
    r->DrawQuad(t.get(), Rect(0, 100, 200, 50), Color::white(), Rect(-0.5f, 0, 2, 1));
    const auto f = Frame();
    for (int band = 0; band < 4; ++band) {
        SCOPED_TRACE(band);
        // Band 0 has its centre near x 25. In the lower quad u is about 0.25, the red texel; in
        // the upper one it is about -0.25, which wraps to 0.75, the blue texel. The colours
        // therefore alternate in opposite order.
        ExpectNear(f->GetPixel32(band * 50 + 25, 25), band % 2 ? kBlue : kRed);
        ExpectNear(f->GetPixel32(band * 50 + 25, 125), band % 2 ? kRed : kBlue);
    }
}

TEST_F(GfxRender, FractionalAndReversedUvRectangles) {
    // Four texels: red, green, blue, white.
    auto t = Texture2D::Create(4, 1);
    t->filterMode = FilterMode::Point;
    t->wrapMode = TextureWrapMode::Repeat;
    const Color32 texels[4] = {kRed, Color32(0, 255, 0, 255), kBlue, Color32(255, 255, 255, 255)};
    for (int x = 0; x < 4; ++x) t->SetPixel(x, 0, texels[x]);
    // u from 0.25 to 1.25 over 100 pixels: green, blue, white, red in 25-pixel bands (a panned pattern).
    r->DrawQuad(t.get(), Rect(0, 0, 100, 20), Color::white(), Rect(0.25f, 0, 1, 1));
    // Half a texel in: the first and last bands are half as wide.
    r->DrawQuad(t.get(), Rect(0, 40, 100, 20), Color::white(), Rect(0.125f, 0, 1, 1));
    // Reversed u mirrors the picture.
    r->DrawQuad(t.get(), Rect(0, 80, 100, 20), Color::white(), Rect(1, 0, -1, 1));
    const auto f = Frame();
    for (int band = 0; band < 4; ++band) {
        SCOPED_TRACE(band);
        // At x 12 the centre is 12.5, so u = 0.25 + 0.125 = 0.375, texel 1. In band 3 u reaches
        // 1.125 and wraps to texel 0, hence the modulo.
        ExpectNear(f->GetPixel32(band * 25 + 12, 10), texels[(band + 1) % 4]);
        // Here u = 1 - 0.125 = 0.875 in band 0, which is texel 3, and it falls by one texel per
        // band.
        ExpectNear(f->GetPixel32(band * 25 + 12, 90), texels[3 - band]);
    }
    // The first red band is 12.5 pixels wide. Pixel 20 has u of about 0.33, green; pixel 95 has
    // about 1.08, which wraps back to red.
    ExpectNear(f->GetPixel32(5, 50), kRed);
    ExpectNear(f->GetPixel32(20, 50), Color32(0, 255, 0, 255));
    ExpectNear(f->GetPixel32(95, 50), kRed);
    EXPECT_EQ(f->GetPixel32(50, 30), kBlack);  // the overhanging texel parts stay clipped
}

TEST_F(GfxRender, ManyRepeatsOfASmallPatternMatchTheTexels) {
    // Three by two texels, each with its own colour, so a sample from the wrong column or row
    // cannot pass.
    auto t = Texture2D::Create(3, 2);
    t->filterMode = FilterMode::Point;
    t->wrapMode = TextureWrapMode::Repeat;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t->SetPixel(x, y, Color32(x * 120, y * 200, 60, 255));
    // 20 × 12.5 repeats from an offset: far more copies than are drawn one by one.
    const Rect uv(0.5f, 0.25f, 20, 12.5f);
    r->DrawQuad(t.get(), Rect(0, 0, 300, 200), Color::white(), uv);
    const auto f = Frame();
    // A texel covers 5 x 8 pixels here. Steps of 11 and 7 share no factor with those sizes, so the
    // samples fall at varying places within texels.
    for (int y = 3; y < 200; y += 7) {
        for (int x = 2; x < 300; x += 11) {
            // Recomputes the texel from the pixel centre. For x 13, u = 0.5 + 13.5 / 300 * 20 =
            // 1.4, whose fraction 0.4 times 3 gives 1.2: column 1.
            const float u = uv.x + (x + 0.5f) / 300 * uv.width, v = uv.y + (y + 0.5f) / 200 * uv.height;
            // Samples right at a texel edge may round either way.
            const float fu = (u - std::floor(u)) * 3, fv = (v - std::floor(v)) * 2;
            // For x 2, fu comes to 2.0, exactly on an edge, so that column is left out.
            if (std::fabs(fu - std::round(fu)) < 0.05f || std::fabs(fv - std::round(fv)) < 0.05f) continue;
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            EXPECT_EQ(f->GetPixel32(x, y), t->GetPixel32(static_cast<int>(fu), static_cast<int>(fv)));
        }
    }
}

TEST_F(GfxRender, VerticallyReversedUvFlipsUpsideDown) {
    auto t = Texture2D::Create(1, 2);
    t->filterMode = FilterMode::Point;
    t->SetPixel(0, 0, kRed);   // bottom
    t->SetPixel(0, 1, kBlue);  // top
    // v starts at 1 and runs down to 0: pixel row 10 has v of about 0.9, the top texel.
    r->DrawQuad(t.get(), Rect(0, 0, 20, 100), Color::white(), Rect(0, 1, 1, -1));
    const auto f = Frame();
    ExpectNear(f->GetPixel32(10, 10), kBlue);
    ExpectNear(f->GetPixel32(10, 90), kRed);
}

TEST_F(GfxRender, TexturedTrianglesWithVertexColours) {
    // Not a single-colour rectangle: drawn as triangles, tinted per vertex.
    auto white = Texture2D::Create(32, 32);
    // White texels leave the vertex colours unchanged, so the expected blend is that of the
    // untextured case.
    white->Fill(Color32(255, 255, 255, 255));
    const Vertex v[4] = {{{0, 0}, Color(1, 0, 0, 1), {0, 0}},
                         {{200, 0}, Color(0, 0, 1, 1), {1, 0}},
                         {{200, 100}, Color(0, 0, 1, 1), {1, 1}},
                         {{0, 100}, Color(1, 0, 0, 1), {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r->DrawGeometry(white.get(), v, idx);
    const auto f = Frame();
    EXPECT_GT(f->GetPixel32(3, 50).r, 240);
    EXPECT_GT(f->GetPixel32(197, 50).b, 240);
    EXPECT_NEAR(f->GetPixel32(100, 50).r, 128, 8);
    EXPECT_EQ(f->GetPixel32(100, 150), kBlack);
}

TEST_F(GfxRender, ClampStretchesEdgePixels) {
    auto t = Texture2D::Create(2, 1);
    t->filterMode = FilterMode::Point;
    t->SetPixel(0, 0, Color32(255, 0, 0, 255));
    t->SetPixel(1, 0, Color32(0, 0, 255, 255));
    // u from -1 to 2 over 300 pixels: u < 0.5 shows red, above it blue.
    r->DrawQuad(t.get(), Rect(0, 0, 300, 50), Color::white(), Rect(-1, 0, 3, 1));
    const auto f = Frame();
    // Each texture width takes 100 pixels, so the change at u 0.5 falls at x 150: pixel 140 has u
    // 0.405 and pixel 160 has 0.605.
    ExpectNear(f->GetPixel32(10, 25), kRed);
    ExpectNear(f->GetPixel32(140, 25), kRed);
    ExpectNear(f->GetPixel32(160, 25), kBlue);
    ExpectNear(f->GetPixel32(290, 25), kBlue);
}

TEST_F(GfxRender, BadIndicesDropOnlyTheirTriangles) {
    const Vertex v[3] = {{{0, 0}, Color(1, 0, 0, 1), {}},
                         {{100, 0}, Color(1, 0, 0, 1), {}},
                         {{0, 100}, Color(1, 0, 0, 1), {}}};
    // Vertex 7 does not exist, which drops the first triple; the second is valid; the trailing -1,
    // 0 is no full triangle. The count must reflect just the one drawn.
    const int idx[8] = {0, 1, 7, 0, 1, 2, -1, 0};
    r->DrawGeometry(nullptr, v, idx);
    EXPECT_EQ(r->triangleCount(), 1);
    EXPECT_EQ(Frame()->GetPixel32(20, 20), kRed);
}

TEST_F(GfxRender, ReadPixelsIntoTextureAtOffset) {
    r->DrawQuad(nullptr, Rect(0, 0, 10, 10), Color(1, 0, 0, 1));
    // The frame is ended by hand because this test reads through the overload that copies a
    // rectangle into an existing texture.
    r->EndFrame();
    auto dst = Texture2D::Create(30, 30);
    // The rectangle hangs 5 pixels below the screen: its screen part lands 5 pixels up in dst.
    ASSERT_TRUE(r->ReadPixels(Rect(0, -5, 20, 20), *dst, 2, 3));
    // Screen row 0 is row 5 of the rectangle, so it lands at y = 3 + 5 = 8, and column 0 at x = 2.
    // The 10 x 10 square thus fills (2, 8) to (11, 17).
    EXPECT_EQ(dst->GetPixel32(2, 8), kRed);
    EXPECT_EQ(dst->GetPixel32(11, 17), kRed);
    EXPECT_EQ(dst->GetPixel32(13, 8), kBlack);
    EXPECT_EQ(dst->GetPixel32(2, 7).a, 0);  // below the screen: untouched
    // A rectangle wholly off the screen has nothing to copy and is reported as a failure.
    EXPECT_FALSE(r->ReadPixels(Rect(400, 400, 10, 10), *dst, 0, 0));
}

TEST_F(GfxRender, SavePngWritesTheFrame) {
    r->DrawQuad(nullptr, Rect(0, 0, 10, 10), Color(0, 0, 1, 1));
    r->EndFrame();
    const std::string path = ::testing::TempDir() + "gfx_frame.png";
    ASSERT_TRUE(r->SavePNG(path));
    std::ifstream in(path, std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    auto saved = Texture2D::FromPNG(bytes);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 320);
    // Blue near the bottom and black higher up show that the y-up orientation survives the round
    // trip through the file.
    EXPECT_EQ(saved->GetPixel32(5, 5), kBlue);
    EXPECT_EQ(saved->GetPixel32(5, 200), kBlack);
    std::remove(path.c_str());
    EXPECT_FALSE(r->SavePNG("/nonexistent-dir/x.png"));
}

TEST_F(GfxRender, TextureMayOutliveItsRenderer) {
    auto t = Texture2D::Create(4, 4);
    t->Fill(Color32(255, 0, 0, 255));
    r->DrawQuad(t.get(), Rect(0, 0, 10, 10), Color::white());
    r->EndFrame();
    // Confirms that the draw gave the texture an SDL copy; without one the teardown order below
    // would exercise nothing.
    EXPECT_NE(t->gpuTexture(), nullptr);
    backend.reset();  // frees the SDL renderer and its textures first
    t.reset();        // must not free the SDL texture again (ASan would report it)
    SUCCEED();
}

TEST_F(GfxRender, TextureMovesToANewRenderer) {
    auto t = Texture2D::Create(1, 1);
    t->Fill(Color32(0, 0, 255, 255));
    r->DrawQuad(t.get(), Rect(0, 0, 10, 10), Color::white());
    ASSERT_TRUE(backend->Resize({64, 48}));
    // The old pointer is not used past the resize. The new renderer needs its own BeginFrame, as
    // the one in SetUp went to the previous renderer.
    r = &backend->renderer();
    EXPECT_EQ(Screen::height(), 48);
    r->BeginFrame(Color::black());
    // The texture was last drawn by the old renderer, so it needs a copy in the new one to show
    // blue.
    r->DrawQuad(t.get(), Rect(0, 0, 10, 10), Color::white());
    ExpectNear(Frame()->GetPixel32(5, 5), kBlue);
}

TEST(GfxNullRenderer, CountsDrawsAndReadsTheClearColour) {
    NullRenderer n(8, 4);
    n.BeginFrame(Color(1, 0, 0, 1));
    n.DrawQuad(nullptr, Rect(0, 0, 2, 2), Color::white());
    n.PushClip(Rect(0, 0, 1, 1));
    EXPECT_EQ(n.clipDepth(), 1);
    n.PopClip();
    n.PopClip();  // extra pops are harmless
    EXPECT_EQ(n.triangleCount(), 2);
    const auto f = n.ReadPixels();
    ASSERT_EQ(f->width(), 8);
    // The far corner of the 8 x 4 frame, away from the white quad, holds the clear colour.
    EXPECT_EQ(f->GetPixel32(7, 3), kRed);
}
