#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/SoftwareBlend.h"

namespace {
int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}

// SDL's blend mode in floating point: the modulated source over the destination.
uint32_t Reference(uint32_t s, uint32_t d, uint32_t m) {
    auto mod = [&](int shift) { return Channel(s, shift) * Channel(m, shift) / 255.0; };
    const double a = mod(24) / 255.0;
    uint32_t out = static_cast<uint32_t>(std::lround(mod(24) + Channel(d, 24) * (1 - a))) << 24;
    for (int shift : {16, 8, 0})
        out |= static_cast<uint32_t>(std::lround(mod(shift) * a + Channel(d, shift) * (1 - a))) << shift;
    return out;
}

TEST(GfxSoftwareBlend, RowsBlendAsSdlsBlendModeDoes) {
    std::mt19937 random(7);
    // Runs of clear and opaque pixels and single ones, in rows whose ends are not groups of four.
    for (uint32_t modulation : {0xffffffffu, 0x80ffffffu, 0xffc08040u, 0x33204060u}) {
        SCOPED_TRACE(modulation);
        for (int count : {1, 3, 4, 7, 64, 131}) {
            std::vector<uint32_t> src(count), dst(count), want(count);
            for (int i = 0; i < count; ++i) {
                const uint32_t alpha = i % 11 < 3 ? 0 : i % 11 < 6 ? 255 : random() & 0xff;
                src[i] = (alpha << 24) | (random() & 0xffffff);
                dst[i] = random();
                want[i] = Reference(src[i], dst[i], modulation);
            }
            SoftwareBlend::BlendRow(src.data(), dst.data(), count, modulation);
            for (int i = 0; i < count; ++i)
                for (int shift : {0, 8, 16, 24})
                    ASSERT_LE(std::abs(Channel(dst[i], shift) - Channel(want[i], shift)), 1)
                        << "pixel " << i << " of " << count << ", bits " << shift;
        }
    }
}

// A tinted copy that replaces pixels (a dimmed screen capture) is each source channel times the
// tint's, divided down as SDL's copy loops do: exactly what SDL would draw.
TEST(GfxSoftwareBlend, ReplacingRowsModulateAsSdlsColourModDoes) {
    std::mt19937 random(11);
    for (uint32_t modulation : {0xffa6a6a6u, 0xffc08040u, 0x80ffffffu}) {
        SCOPED_TRACE(modulation);
        for (int count : {1, 3, 4, 7, 131}) {
            std::vector<uint32_t> src(count), dst(count);
            for (int i = 0; i < count; ++i) {
                src[i] = random();
                dst[i] = random();
            }
            SoftwareBlend::ModulateRow(src.data(), dst.data(), count, modulation);
            for (int i = 0; i < count; ++i)
                for (int shift : {0, 8, 16, 24}) {
                    const int want = Channel(src[i], shift) * Channel(modulation, shift) / 255;
                    ASSERT_EQ(Channel(dst[i], shift), want)
                        << "pixel " << i << " of " << count << ", bits " << shift;
                }
        }
    }
}

// Prepared copies are blended into the screen by SoftwareBlend; with caching off SDL draws every
// copy itself. Both must show the same: translucent, tinted and fading copies (SDL shifts the texels of a
// stretched copy cut by a clip, so none is cut here).
TEST(GfxSoftwareBlend, ScreenCopiesMatchWhatSdlDraws) {
    auto make = [](bool caching) {
        auto backend = std::make_unique<HeadlessBackend>(BackendOptions{{203, 150}});
        if (auto* sdl = dynamic_cast<SdlRenderer*>(&backend->renderer())) sdl->SetCaching(caching);
        return backend;
    };
    auto cached = make(true), direct = make(false);
    auto sprite = Texture2D::Create(13, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
            sprite->SetPixel(x, y,
                             Color32(static_cast<uint8_t>(x * 19), static_cast<uint8_t>(y * 28), 200,
                                     static_cast<uint8_t>(x < 3   ? 0
                                                          : x > 9 ? 255
                                                                  : 40 + x * 20)));
    sprite->Apply();
    auto background = Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) background->SetPixel(x, y, Color32(x * 60, y * 60, 90, 255));
    background->Apply();
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        for (auto* backend : {cached.get(), direct.get()}) {
            Renderer& r = backend->renderer();
            r.BeginFrame(Color::black());
            r.DeferDraw([&](Renderer& t) {
                t.DrawQuad(background.get(), Rect(0, 0, 203, 150), Color::white());
                t.DrawQuad(sprite.get(), Rect(7, 11, 131, 57), Color::white());
                t.DrawQuad(sprite.get(), Rect(30, 70, 97, 41), Color(0.9f, 0.5f, 0.3f, 1));
                // Fading: a new alpha every frame.
                t.DrawQuad(sprite.get(), Rect(101, 20, 89, 100), Color(1, 1, 1, 1 - frame * 0.1f));
            });
            r.EndFrame();
        }
        const auto got = cached->renderer().ReadPixels(), want = direct->renderer().ReadPixels();
        ASSERT_TRUE(got && want);
        int worst = 0;
        for (int y = 0; y < got->height(); ++y)
            for (int x = 0; x < got->width(); ++x) {
                const Color32 p = got->GetPixel32(x, y), q = want->GetPixel32(x, y);
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        EXPECT_LE(worst, 3);
    }
}
}  // namespace
