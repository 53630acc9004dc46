#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFaces.h"
#include "platform/gfx/SdlRenderer.h"
#include "tests/support/PixelDifference.h"

namespace {
// A small screen drawn as whole frames, the way the UI draws: one recorded drawing per frame.
struct Screen {
    explicit Screen(bool caching, bool everyFrame = true, ScreenSize size = {160, 120}) {
        BackendOptions options;
        options.size = size;
        options.drawEveryFrame = everyFrame;
        backend = std::make_unique<HeadlessBackend>(options);
        sdl = dynamic_cast<SdlRenderer*>(&backend->renderer());
        if (sdl) sdl->SetCaching(caching);
    }
    template <typename DrawFn>
    void Frame(const DrawFn& draw) {
        Renderer& r = backend->renderer();
        r.BeginFrame(Color(0.1f, 0.1f, 0.2f, 1));
        r.DeferDraw([&draw](Renderer& target) { draw(target); });
        r.EndFrame();
    }
    std::unique_ptr<HeadlessBackend> backend;
    SdlRenderer* sdl = nullptr;
};

std::shared_ptr<Texture2D> Gradient(int w, int h, uint8_t alpha) {
    auto t = Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(
                x, y,
                Color32(static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)),
                        static_cast<uint8_t>((x * 7 + y * 13) % 256), alpha));
    t->Apply();
    return t;
}

// One frame drawn on a retained screen and the same frame drawn in full on another (which first
// forgets its screen).
template <typename Mine, typename Theirs>
void FrameRetainedAndFull(Screen& retained, Screen& full, const Mine& mine, const Theirs& theirs) {
    full.sdl->SetCaching(true);
    retained.Frame(mine);
    full.Frame(theirs);
}

// The largest channel difference between what two screens show; -1 when one cannot be read.
int ScreenDifference(Screen& a, Screen& b) {
    const auto got = a.backend->renderer().ReadPixels();
    const auto want = b.backend->renderer().ReadPixels();
    return got && want ? MaxDifference(*got, *want) : -1;
}

// Frame `frame` of a little animated screen: a stretched opaque background, a translucent sprite
// moving and growing, a tinted panel, a list whose rows come and go, a texture whose pixels change
// at frame 6 (also drawn at its own size with a shadow), and (when clipped) a stretched sprite cut
// by a clip.
struct Scene {
    bool clipped = true;
    std::shared_ptr<Texture2D> background = Gradient(16, 12, 255);
    std::shared_ptr<Texture2D> sprite = Gradient(8, 8, 160);
    std::shared_ptr<Texture2D> changing = Gradient(4, 4, 255);
    void Draw(Renderer& r, int frame) {
        if (frame == 6) {
            changing->Fill(Color32(250, 200, 10, 255));
            changing->Apply();
        }
        r.DrawQuad(background.get(), Rect(0, 0, 160, 120), Color::white());
        // A veil that deepens once, at frame 7, under everything that moves.
        r.DrawQuad(nullptr, Rect(0, 0, 160, 120), Color(1, 1, 1, frame < 7 ? 0.1f : 0.2f));
        r.DrawQuad(nullptr, Rect(10, 10, 60, 40), Color(0.2f, 0.8f, 0.3f, 0.5f));
        r.DrawQuad(sprite.get(), Rect(20.0f + frame * 3, 30, 24.0f + frame, 24), Color(1, 0.6f, 0.6f, 0.9f));
        // One to three rows: the frame's triangle count changes in its middle.
        for (int row = 0; row <= frame % 3; ++row)
            r.DrawQuad(sprite.get(), Rect(8, 64.0f + row * 12, 30, 10), Color(0.5f, 0.7f, 1, 0.8f));
        r.DrawQuad(changing.get(), Rect(120, 80, 20, 20), Color::white());
        // At its own size, as its shadow and then itself, the way texts are drawn.
        r.DrawQuad(changing.get(), Rect(143, 101, 4, 4), Color(0.1f, 0, 0.2f, 0.5f));
        r.DrawQuad(changing.get(), Rect(142, 102, 4, 4), Color(0.9f, 0.8f, 1, 1));
        if (!clipped) return;
        r.PushClip(Rect(90, 0, 30, 60));
        r.DrawQuad(sprite.get(), Rect(80, 5.0f + (frame % 4) * 5, 50, 40), Color::white());
        r.PopClip();
    }
};

}  // namespace

TEST(GfxRetained, PreparedCopiesMatchWhatSdlDrawsDirectly) {
    Screen cached(true), direct(false);
    ASSERT_TRUE(cached.sdl && direct.sdl);
    // SDL shifts the texels of a stretched copy cut by a clip; prepared copies are cut exactly.
    Scene a, b;
    a.clipped = b.clipped = false;
    for (int frame = 0; frame < 12; ++frame) {
        cached.Frame([&](Renderer& r) { a.Draw(r, frame); });
        direct.Frame([&](Renderer& r) { b.Draw(r, frame); });
        const auto got = cached.backend->renderer().ReadPixels();
        const auto want = direct.backend->renderer().ReadPixels();
        ASSERT_TRUE(got && want);
        // Prepared copies blend with SDL's rounding, not bit for bit.
        EXPECT_LE(MaxDifference(*got, *want), 3) << "frame " << frame;
    }
}

TEST(GfxRetained, FramesDrawnFromTheLastOneEqualFramesDrawnInFull) {
    Screen retained(true), full(true);
    ASSERT_TRUE(retained.sdl && full.sdl);
    Scene a, b;
    for (int frame = 0; frame < 14; ++frame) {
        FrameRetainedAndFull(
            retained, full, [&](Renderer& r) { a.Draw(r, frame); }, [&](Renderer& r) { b.Draw(r, frame); });
        EXPECT_EQ(full.sdl->redrawnPixels(), 160 * 120);
        if (frame > 0 && frame != 7) {
            EXPECT_LT(retained.sdl->redrawnPixels(), 160 * 120) << "frame " << frame;
        }
        // The still background, veil and panel under the moving sprites are composed once, and
        // again when the veil deepens.
        if (frame >= 4) {
            EXPECT_EQ(retained.sdl->backdropDraws(), 3u) << "frame " << frame;
        }
        EXPECT_EQ(ScreenDifference(retained, full), 0) << "frame " << frame;
    }
}

TEST(GfxRetained, OnlyWhatChangedIsDrawnAgain) {
    Screen screen(true);
    ASSERT_TRUE(screen.sdl);
    auto still = Gradient(8, 8, 255);
    float x = 10;
    bool extra = false;
    auto draw = [&](Renderer& r) {
        r.DrawQuad(still.get(), Rect(0, 0, 160, 120), Color::white());
        if (extra) r.DrawQuad(nullptr, Rect(100, 50, 10, 10), Color(0, 1, 0, 0.5f));
        r.DrawQuad(nullptr, Rect(x, 10, 10, 10), Color(1, 0, 0, 1));
    };
    screen.Frame(draw);
    EXPECT_EQ(screen.sdl->redrawnPixels(), 160 * 120) << "the first frame is drawn in full";
    screen.Frame(draw);
    EXPECT_EQ(screen.sdl->redrawnPixels(), 0) << "an unchanged frame draws nothing";
    x = 14;
    screen.Frame(draw);
    EXPECT_GT(screen.sdl->redrawnPixels(), 0);
    EXPECT_LT(screen.sdl->redrawnPixels(), 160 * 120 / 10) << "a moved square redraws around itself";
    for (const bool shown : {true, false}) {
        extra = shown;
        screen.Frame(draw);
        EXPECT_GT(screen.sdl->redrawnPixels(), 0);
        EXPECT_LT(screen.sdl->redrawnPixels(), 160 * 120 / 10)
            << "a square drawn between others, shown " << shown << ", redraws around itself";
    }
    still->SetPixel(0, 0, Color32(0, 0, 0, 255));
    still->Apply();
    screen.Frame(draw);
    EXPECT_EQ(screen.sdl->redrawnPixels(), 160 * 120) << "a changed texture redraws what shows it";
    // Drawing outside a recorded frame leaves the screen unknown: the next frame is drawn in full.
    screen.backend->renderer().DrawQuad(nullptr, Rect(0, 0, 5, 5), Color(0, 0, 1, 1));
    screen.Frame(draw);
    EXPECT_EQ(screen.sdl->redrawnPixels(), 160 * 120);
    const auto f = screen.backend->renderer().ReadPixels();
    EXPECT_EQ(f->GetPixel32(2, 2), still->GetPixel32(0, 0)) << "the stray square is gone";
}

TEST(GfxRetained, MovingFillsRedrawTheirEdgesAndWhatTheyCoverStaysUntouched) {
    // A held tile scrolling down over a still picture: a glow whose alpha pulses under an opaque
    // tile, a translucent shade over the tile, and a fill that grows inside it.
    Screen retained(true, true, {160, 240}), full(true, true, {160, 240});
    ASSERT_TRUE(retained.sdl && full.sdl);
    // One picture for each screen: a texture belongs to the renderer that uploaded it.
    auto pictureA = Gradient(16, 24, 255), pictureB = Gradient(16, 24, 255);
    auto draw = [&](Renderer& r, const Texture2D* picture, int frame) {
        const float y = 20.0f - frame * 3.0f;
        r.DrawQuad(picture, Rect(0, 0, 160, 240), Color::white());
        // A row that comes and goes before the tile: what follows it is lined up by what it shows.
        if (frame % 3 == 0) r.DrawQuad(nullptr, Rect(130, 200, 10, 10), Color(0, 1, 0, 1));
        r.DrawQuad(nullptr, Rect(33, y - 3, 46, 206), Color(1, 0.8f, 0.2f, 0.5f + 0.04f * (frame % 5)));
        r.DrawQuad(nullptr, Rect(36, y, 40, 200), Color(0.2f, 0.5f, 1, 1));
        r.DrawQuad(nullptr, Rect(36, y, 40, 200), Color(0, 0, 0, 0.45f));
        r.DrawQuad(nullptr, Rect(36, y, 40, 30.0f + frame * 5), Color(0.2f, 0.5f, 1, 1));
        r.DrawQuad(nullptr, Rect(100, 10.0f + frame, 20, 20), Color(0.9f, 0.1f, 0.1f, 0.7f));
    };
    for (int frame = 0; frame < 10; ++frame) {
        FrameRetainedAndFull(
            retained, full, [&](Renderer& r) { draw(r, pictureA.get(), frame); },
            [&](Renderer& r) { draw(r, pictureB.get(), frame); });
        // The glow's ring and the edges that moved, not the tile's 40 x 200 pixels.
        if (frame > 0) {
            EXPECT_LT(retained.sdl->redrawnPixels(), 3000) << "frame " << frame;
        }
        EXPECT_EQ(ScreenDifference(retained, full), 0) << "frame " << frame;
    }
}

TEST(GfxRetained, FillsOverOneColourAndFillsCoveredLaterDrawAsSdlBlends) {
    Screen screen(false);
    ASSERT_TRUE(screen.sdl);
    const Color under(0.3f, 0.2f, 0.5f, 1), veil(0.9f, 0.7f, 0.1f, 0.45f), tile(0.2f, 0.5f, 1, 1);
    auto quad = [](std::vector<Vertex>& v, std::vector<int>& idx, const Rect& r, Color c) {
        const int n = static_cast<int>(v.size());
        v.push_back({{r.xMin(), r.yMin()}, c, {}});
        v.push_back({{r.xMax(), r.yMin()}, c, {}});
        v.push_back({{r.xMax(), r.yMax()}, c, {}});
        v.push_back({{r.xMin(), r.yMax()}, c, {}});
        idx.insert(idx.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
    };
    // SDL blends the veil over the cleared screen; over an opaque fill of the same colour the
    // renderer mixes it itself. A glow under a tile in the same draw is filled around the tile only.
    auto frame = [&](bool overFill, bool oneDraw) {
        screen.backend->renderer().BeginFrame(under);
        Renderer& r = screen.backend->renderer();
        if (overFill) r.DrawQuad(nullptr, Rect(0, 0, 160, 120), under);
        r.DrawQuad(nullptr, Rect(10, 10, 60, 50), veil);
        std::vector<Vertex> v;
        std::vector<int> idx;
        quad(v, idx, Rect(90, 10, 50, 90), veil);
        if (oneDraw) {
            quad(v, idx, Rect(95, 15, 40, 80), tile);
            r.DrawGeometry(nullptr, v, idx);
        } else {
            r.DrawGeometry(nullptr, v, idx);
            r.DrawQuad(nullptr, Rect(95, 15, 40, 80), tile);
        }
        const auto pixels = r.ReadPixels();
        r.EndFrame();
        return pixels;
    };
    const auto sdl = frame(false, false), mixed = frame(true, true);
    ASSERT_TRUE(sdl && mixed);
    EXPECT_EQ(MaxDifference(*sdl, *mixed), 0);
    EXPECT_NE(sdl->GetPixel32(20, 20), sdl->GetPixel32(5, 5)) << "the veil shows";
}

TEST(GfxRetained, AnimationStepsAreReleasedAndUnusedCopiesExpire) {
    Screen screen(true);
    ASSERT_TRUE(screen.sdl);
    auto glow = Gradient(8, 8, 200);
    auto still = Gradient(8, 8, 200);
    for (int frame = 0; frame < 30; ++frame)
        screen.Frame([&](Renderer& r) {
            r.DrawQuad(still.get(), Rect(0, 0, 40, 40), Color::white());
            r.DrawQuad(glow.get(), Rect(50, 10, 20.0f + frame, 20.0f + frame), Color::white());
        });
    const ScaledCopyCache& copies = screen.sdl->preparedCopies();
    EXPECT_GE(copies.preparedCount(), 31u) << "each size of the growing quad was prepared once";
    EXPECT_LE(copies.size(), 4u) << "only the still copy and the latest steps are kept";
    for (uint64_t i = 0; i <= ScaledCopyCache::kKeepFrames; ++i) screen.Frame([](Renderer&) {});
    EXPECT_EQ(copies.size(), 0u);
    EXPECT_EQ(copies.bytes(), 0u);
}

TEST(GfxRetained, APulseInHeldStepsPreparesEachStepOnce) {
    Screen screen(true);
    ASSERT_TRUE(screen.sdl);
    auto glow = Gradient(8, 8, 200);
    // Up and down through four sizes twice, each held for six frames: a frame drawn from the last
    // one draws a held step only once, which must not make it look like an animation's step.
    const int sizes[] = {20, 24, 28, 32, 28, 24, 20, 24, 28, 32, 28, 24, 20};
    for (int size : sizes)
        for (int frame = 0; frame < 6; ++frame)
            screen.Frame([&](Renderer& r) {
                r.DrawQuad(glow.get(), Rect(50, 10, static_cast<float>(size), static_cast<float>(size)),
                           Color(1, 0.5f, 0.8f, 0.2f + size / 100.0f));
            });
    EXPECT_EQ(screen.sdl->preparedCopies().preparedCount(), 4u);
}

TEST(GfxRetained, AFadeIsDrawnFromOneCopyAndATintThatHoldsIsBakedIn) {
    Screen cached(true), direct(false);
    ASSERT_TRUE(cached.sdl && direct.sdl);
    // A texture keeps its copy in one renderer: each screen draws its own.
    auto cachedPicture = Gradient(16, 12, 220), directPicture = Gradient(16, 12, 220);
    auto draw = [](Renderer& r, const Texture2D& picture, float alpha) {
        r.DrawQuad(nullptr, Rect(0, 0, 160, 120), Color(0.3f, 0.2f, 0.5f, 1));
        r.DrawQuad(&picture, Rect(10, 5, 60, 45), Color(1, 0.9f, 0.8f, alpha));
    };
    const ScaledCopyCache& copies = cached.sdl->preparedCopies();
    auto frame = [&](float alpha) {
        cached.Frame([&](Renderer& r) { draw(r, *cachedPicture, alpha); });
        direct.Frame([&](Renderer& r) { draw(r, *directPicture, alpha); });
        const auto got = cached.backend->renderer().ReadPixels();
        const auto want = direct.backend->renderer().ReadPixels();
        ASSERT_TRUE(got && want);
        EXPECT_LE(MaxDifference(*got, *want), 3) << "alpha " << alpha;
    };
    for (int step = 0; step <= 10; ++step) frame(static_cast<float>(step) / 10);
    // The first step baked, the untinted copy for the rest.
    EXPECT_LE(copies.preparedCount(), 3u);
    for (int still = 0; still < 5; ++still) frame(1);
    EXPECT_LE(copies.preparedCount(), 4u) << "the tint that holds is baked in once";
}

TEST(GfxRetained, LargeFadesRestOnTheirUntintedCopy) {
    // A background the size of the screen is never baked with a tint; a popup's panel, most of the
    // screen, bakes its first tint (most tints hold) but not the one its fade comes to rest at.
    struct Case {
        const char* what;
        Rect at;
        size_t prepared;
    };
    const Case cases[] = {{"screen-sized", Rect(0, 0, 160, 120), 1u},
                          {"most of the screen", Rect(0, 0, 150, 110), 3u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen cached(true), direct(false);
        ASSERT_TRUE(cached.sdl && direct.sdl);
        auto cachedPicture = Gradient(16, 12, 255), directPicture = Gradient(16, 12, 255);
        int frames = 0;
        // Something small moves over it, so that its tint is drawn in every frame.
        auto draw = [&](Renderer& r, const Texture2D& picture, float alpha) {
            r.DrawQuad(&picture, c.at, Color(1, 1, 1, alpha));
            r.DrawQuad(nullptr, Rect(20.0f + static_cast<float>(frames), 20, 8, 8),
                       Color(0.2f, 0.3f, 0.9f, 1));
        };
        const ScaledCopyCache& copies = cached.sdl->preparedCopies();
        auto frame = [&](float alpha) {
            cached.Frame([&](Renderer& r) { draw(r, *cachedPicture, alpha); });
            direct.Frame([&](Renderer& r) { draw(r, *directPicture, alpha); });
            ++frames;
            const auto got = cached.backend->renderer().ReadPixels();
            const auto want = direct.backend->renderer().ReadPixels();
            ASSERT_TRUE(got && want);
            EXPECT_LE(MaxDifference(*got, *want), 3) << "alpha " << alpha;
        };
        for (int step = 1; step <= 6; ++step) frame(static_cast<float>(step) / 10);
        for (int still = 0; still < 2 * static_cast<int>(ScaledCopyCache::kBakeAfterFrames); ++still)
            frame(0.6f);
        const auto bytes = static_cast<size_t>(c.at.width * c.at.height * 4);
        EXPECT_EQ(copies.bytes(), bytes) << "the untinted copy serves the rest as it served the fade";
        EXPECT_LE(copies.preparedCount(), c.prepared);
    }
}

TEST(GfxRetained, MirroredAndTintedCopiesMatchWhatSdlDraws) {
    struct Case {
        const char* what;
        Rect at;
        Rect uv;
        Color tint;
    };
    // Kept whole (stretched in place) and cut from a destination larger than the screen; mirrored
    // either way, tinted, and at the texture's own size mirrored.
    const Case cases[] = {
        {"whole, mirrored across", Rect(10, 10, 90, 70), Rect(1, 0, -1, 1), Color::white()},
        {"whole, upside down and tinted", Rect(10, 10, 90, 70), Rect(0, 1, 1, -1),
         Color(0.9f, 0.5f, 0.3f, 1)},
        {"own size, both ways", Rect(30, 30, 16, 12), Rect(1, 1, -1, -1), Color::white()},
        {"cut, mirrored both ways", Rect(-600, -500, 1400, 1100), Rect(1, 1, -1, -1), Color::white()},
        {"cut, tinted", Rect(-600, -500, 1400, 1100), Rect(0, 0, 1, 1), Color(0.4f, 0.8f, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen cached(true), direct(false);
        ASSERT_TRUE(cached.sdl && direct.sdl);
        auto a = Gradient(16, 12, 200), b = Gradient(16, 12, 200);
        cached.Frame([&](Renderer& r) { r.DrawQuad(a.get(), c.at, c.tint, c.uv); });
        direct.Frame([&](Renderer& r) { r.DrawQuad(b.get(), c.at, c.tint, c.uv); });
        const auto got = cached.backend->renderer().ReadPixels();
        const auto want = direct.backend->renderer().ReadPixels();
        ASSERT_TRUE(got && want);
        EXPECT_LE(MaxDifference(*got, *want), 3);
        EXPECT_EQ(cached.sdl->preparedCopies().preparedCount(), 1u) << "drawn from a prepared copy";
    }
}

TEST(GfxRetained, ASmallCopyCrossingTheScreensEdgeIsPreparedOnce) {
    Screen screen(true);
    ASSERT_TRUE(screen.sdl);
    auto tile = Gradient(4, 6, 255);
    for (int frame = 0; frame < 20; ++frame)
        screen.Frame([&](Renderer& r) {
            r.DrawQuad(tile.get(), Rect(40, 100.0f + static_cast<float>(frame) * 2, 30, 45), Color::white());
        });
    EXPECT_EQ(screen.sdl->preparedCopies().preparedCount(), 1u);
}

TEST(GfxRetained, PicturesDrawnOnlyStretchedAreNeverUploaded) {
    Screen screen(true);
    ASSERT_TRUE(screen.sdl);
    auto background = Gradient(16, 12, 255);
    const int before = screen.sdl->uploadCount();
    for (int frame = 0; frame < 3; ++frame)
        screen.Frame(
            [&](Renderer& r) { r.DrawQuad(background.get(), Rect(0, 0, 160, 120), Color::white()); });
    EXPECT_EQ(screen.sdl->uploadCount(), before) << "drawn from its prepared copy only";
    screen.Frame([&](Renderer& r) { r.DrawQuad(background.get(), Rect(0, 0, 16, 12), Color::white()); });
    EXPECT_EQ(screen.sdl->uploadCount(), before + 1) << "at its own size SDL copies the texture itself";
    const auto f = screen.backend->renderer().ReadPixels();
    EXPECT_EQ(f->GetPixel32(15, 0), background->GetPixel32(15, 0));
}

TEST(GfxRetained, OnDemandFramesAreDrawnOnlyWhenRead) {
    Screen screen(true, false);
    ASSERT_TRUE(screen.sdl);
    Renderer& r = screen.backend->renderer();
    int draws = 0;
    auto draw = [&](Renderer& target) {
        ++draws;
        target.DrawQuad(nullptr, Rect(0, 0, 20, 20), Color(1, 0, 0, 1));
    };
    for (int i = 0; i < 10; ++i) screen.Frame(draw);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(r.deferredDrawCount(), 0);
    // Read after the frame ended, as tests and captures do: the last frame is drawn then, once.
    const auto f = r.ReadPixels();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetPixel32(5, 5), Color32(255, 0, 0, 255));
    EXPECT_EQ(f->GetPixel32(50, 50), Color32(26, 26, 51, 255));
    r.ReadPixels();
    EXPECT_EQ(draws, 1);
    screen.Frame(draw);
    EXPECT_EQ(draws, 1) << "a new frame forgets the old drawing";
}

TEST(GfxFontFaces, OneOpenFacePerFontTakesEverySize) {
    if (!Font::Available()) GTEST_SKIP() << "no CJK font installed";
    TTF_Font* small = FontFaces::Get(FontId::Korean, 20, false);
    const int smallLine = Font::LineHeight(FontId::Korean, 20, false);
    const int bigLine = Font::LineHeight(FontId::Korean, 60, false);
    EXPECT_EQ(FontFaces::Get(FontId::Korean, 60, false), small) << "resized, not opened again";
    EXPECT_GT(bigLine, 2 * smallLine);
    EXPECT_EQ(Font::LineHeight(FontId::Korean, 20, false), smallLine) << "back at the first size";
    EXPECT_NE(FontFaces::Get(FontId::Japanese, 20, false), small);
}

TEST(GfxRetained, ReadingBackATallScreenKeepsEveryRowInItsPlace) {
    // Taller than the band of rows read back at a time (256 × 256 texels).
    Screen screen(true, true, {400, 500});
    ASSERT_TRUE(screen.sdl);
    auto shade = [](int y) {
        return Color32(static_cast<uint8_t>(y % 251), static_cast<uint8_t>(y / 2), 128);
    };
    screen.Frame([&](Renderer& r) {
        for (int y = 0; y < 500; ++y)
            r.DrawQuad(nullptr, Rect(0, static_cast<float>(y), 400, 1), shade(y).ToColor());
    });
    const auto whole = screen.backend->renderer().ReadPixels();
    ASSERT_TRUE(whole);
    auto part = Texture2D::Create(60, 400, TextureFormat::RGBA32);
    ASSERT_TRUE(screen.backend->renderer().ReadPixels(Rect(100, 50, 60, 400), *part, 0, 0));
    for (int y = 0; y < 500; y += 7) {
        const Color32 want = shade(y);
        EXPECT_EQ(whole->GetPixel32(3, y), want) << "row " << y;
        if (y >= 50 && y < 450) {
            EXPECT_EQ(part->GetPixel32(5, y - 50), want) << "row " << y;
        }
    }
}

TEST(GfxRetained, ATallTextureIsUploadedWhole) {
    // Uploaded a band of rows at a time: every band lands where it belongs.
    Screen screen(true, true, {400, 500});
    ASSERT_TRUE(screen.sdl);
    auto picture = Texture2D::Create(400, 500);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 400; ++x)
            picture->SetPixel(x, y, Color32(static_cast<uint8_t>(y % 251), static_cast<uint8_t>(x / 2), 9));
    picture->Apply();
    screen.Frame([&](Renderer& r) { r.DrawQuad(picture.get(), Rect(0, 0, 400, 500), Color::white()); });
    EXPECT_EQ(screen.sdl->uploadCount(), 1);
    const auto f = screen.backend->renderer().ReadPixels();
    ASSERT_TRUE(f);
    for (int y = 0; y < 500; y += 7)
        EXPECT_EQ(f->GetPixel32(201, y), picture->GetPixel32(201, y)) << "row " << y;
}

TEST(GfxRetained, ABackgroundMostlyOnTheScreenIsPreparedWholeAndDrawsAsSdlDoes) {
    // A picture scaled to cover a taller screen: a little of it is left off at the sides. Large
    // enough to be cut otherwise (more than 1 << 20 pixels).
    Screen cached(true, true, {1000, 1200}), direct(false, true, {1000, 1200});
    ASSERT_TRUE(cached.sdl && direct.sdl);
    auto a = Gradient(16, 12, 255), b = Gradient(16, 12, 255);
    const Rect cover(-100, 0, 1200, 1200);
    cached.Frame([&](Renderer& r) { r.DrawQuad(a.get(), cover, Color::white()); });
    direct.Frame([&](Renderer& r) { r.DrawQuad(b.get(), cover, Color::white()); });
    const ScaledCopyCache& copies = cached.sdl->preparedCopies();
    EXPECT_EQ(copies.preparedCount(), 1u);
    EXPECT_EQ(copies.bytes(), 1200u * 1200u * 4u) << "prepared whole, not cut from a stretch of the whole";
    const auto got = cached.backend->renderer().ReadPixels();
    const auto want = direct.backend->renderer().ReadPixels();
    ASSERT_TRUE(got && want);
    EXPECT_LE(MaxDifference(*got, *want), 3);
}

TEST(GfxRetained, DrawsAddedOverAStillScreenAndTakenAwayAgainMatchFullFrames) {
    Screen retained(true), full(true);
    ASSERT_TRUE(retained.sdl && full.sdl);
    // Each screen draws textures of its own (a texture holds the copy of one renderer at a time).
    struct Textures {
        std::shared_ptr<Texture2D> background = Gradient(16, 12, 255), sprite = Gradient(8, 8, 160);
    } mine, theirs;
    // A scene of several draws, then a dimming veil and a dialog over it (added after every draw of
    // the frame before), the dialog changing, and both taken away again.
    auto draw = [](Renderer& r, const Textures& t, int frame) {
        const Texture2D* background = t.background.get();
        const Texture2D* sprite = t.sprite.get();
        r.DrawQuad(background, Rect(0, 0, 160, 120), Color::white());
        for (int i = 0; i < 6; ++i)
            r.DrawQuad(sprite, Rect(10.0f + i * 22, 20, 18, 30), Color(1, 0.8f, 0.6f, 0.9f));
        if (frame < 2 || frame > 5) return;
        r.DrawQuad(nullptr, Rect(0, 0, 160, 120), Color(0, 0, 0, 0.6f));
        r.DrawQuad(sprite, Rect(40, 30, 60.0f + frame * 4, 50), Color::white());
    };
    for (int frame = 0; frame < 8; ++frame) {
        FrameRetainedAndFull(
            retained, full, [&](Renderer& r) { draw(r, mine, frame); },
            [&](Renderer& r) { draw(r, theirs, frame); });
        EXPECT_EQ(ScreenDifference(retained, full), 0) << "frame " << frame;
        if (frame == 2) {
            EXPECT_EQ(retained.sdl->backdropDraws(), 7u) << "the screen under the veil is kept";
        }
        if (frame == 6) {
            EXPECT_EQ(retained.sdl->backdropDraws(), 7u) << "and copied back when the veil goes";
        }
    }
}

TEST(GfxRetained, ADisplayRaisedOverAFadingVeilKeepsTheSceneUnderItForTheClose) {
    Screen retained(true), full(true);
    ASSERT_TRUE(retained.sdl && full.sdl);
    struct Textures {
        std::shared_ptr<Texture2D> background = Gradient(16, 12, 255), sprite = Gradient(8, 8, 160);
    } mine, theirs;
    // A scene of seven draws and a display over it; from frame 3 a veil fades in over the scene
    // (resting from frame 5), a dialog grows over it and the display is drawn above both; at frame
    // 12 the veil and the dialog go and the display is drawn straight over the scene again.
    auto draw = [](Renderer& r, const Textures& t, int frame) {
        const Texture2D* sprite = t.sprite.get();
        r.DrawQuad(t.background.get(), Rect(0, 0, 160, 120), Color::white());
        for (int i = 0; i < 6; ++i)
            r.DrawQuad(sprite, Rect(10.0f + i * 22, 20, 18, 30), Color(1, 0.8f, 0.6f, 0.9f));
        const bool open = frame >= 3 && frame < 12;
        if (open) {
            r.DrawQuad(nullptr, Rect(0, 0, 160, 120), Color(0, 0, 0, 0.2f * std::min(frame - 2, 3)));
            r.DrawQuad(sprite, Rect(40, 30, 40.0f + frame * 4, 50), Color::white());
        }
        r.DrawQuad(sprite, Rect(120, 100, 30, 12), Color(0.6f, 1, 0.8f, 1));
    };
    for (int frame = 0; frame < 14; ++frame) {
        FrameRetainedAndFull(
            retained, full, [&](Renderer& r) { draw(r, mine, frame); },
            [&](Renderer& r) { draw(r, theirs, frame); });
        EXPECT_EQ(ScreenDifference(retained, full), 0) << "frame " << frame;
        if (frame == 4) {
            EXPECT_EQ(retained.sdl->backdropDraws(), 7u) << "the scene is kept on the veil's first frame";
        }
        if (frame == 10) {
            EXPECT_EQ(retained.sdl->backdropDraws(), 8u) << "the resting veil joins the scene";
        }
        if (frame == 12) {
            EXPECT_EQ(retained.sdl->backdropDraws(), 7u) << "the scene alone serves the close";
        }
    }
}
