#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/backend/HeadlessBackend.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFaces.h"
#include "platform/gfx/SdlRenderer.h"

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

int MaxDifference(const Texture2D& a, const Texture2D& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            worst = std::max(worst, d);
        }
    return worst;
}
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
        full.sdl->SetCaching(true);  // forgets the screen: the frame is drawn in full
        retained.Frame([&](Renderer& r) { a.Draw(r, frame); });
        full.Frame([&](Renderer& r) { b.Draw(r, frame); });
        EXPECT_EQ(full.sdl->redrawnPixels(), 160 * 120);
        if (frame > 0 && frame != 7) {
            EXPECT_LT(retained.sdl->redrawnPixels(), 160 * 120) << "frame " << frame;
        }
        // The still background, veil and panel under the moving sprites are composed once, and
        // again when the veil deepens.
        if (frame >= 4) {
            EXPECT_EQ(retained.sdl->backdropDraws(), 3u) << "frame " << frame;
        }
        const auto got = retained.backend->renderer().ReadPixels();
        const auto want = full.backend->renderer().ReadPixels();
        ASSERT_TRUE(got && want);
        EXPECT_EQ(MaxDifference(*got, *want), 0) << "frame " << frame;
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

TEST(GfxRetained, AFadeIsDrawnFromOneCopyAndATintThatHoldsIsBakedIn) {
    Screen cached(true), direct(false);
    ASSERT_TRUE(cached.sdl && direct.sdl);
    // A texture keeps its copy in one renderer: each screen draws its own.
    auto cachedPicture = Gradient(16, 12, 220), directPicture = Gradient(16, 12, 220);
    auto draw = [](Renderer& r, const Texture2D& picture, float alpha) {
        r.DrawQuad(nullptr, Rect(0, 0, 160, 120), Color(0.3f, 0.2f, 0.5f, 1));
        r.DrawQuad(&picture, Rect(10, 5, 120, 90), Color(1, 0.9f, 0.8f, alpha));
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
        full.sdl->SetCaching(true);
        retained.Frame([&](Renderer& r) { draw(r, mine, frame); });
        full.Frame([&](Renderer& r) { draw(r, theirs, frame); });
        const auto got = retained.backend->renderer().ReadPixels();
        const auto want = full.backend->renderer().ReadPixels();
        ASSERT_TRUE(got && want);
        EXPECT_EQ(MaxDifference(*got, *want), 0) << "frame " << frame;
        if (frame == 2) EXPECT_EQ(retained.sdl->backdropDraws(), 7u) << "the screen under the veil is kept";
        if (frame == 6) EXPECT_EQ(retained.sdl->backdropDraws(), 7u) << "and copied back when the veil goes";
    }
}
