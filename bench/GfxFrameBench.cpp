/*
 * Times one synthetic frame on the headless renderer, with text images either kept in the cache or
 * made anew. Run prepares the backend and tile, draws once untimed, then times DrawFrame; the gap
 * between the two benchmarks shows what rendering the texts costs.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/gfx/TextRenderer.h"

namespace {
// A lobby-like frame on the 720 × 1280 software surface: 30 quads (a third textured with a
// 16 × 24 pixel-art tile, the rest translucent panels) and 5 cached texts.
void DrawFrame(Renderer& r, const Texture2D& tile, bool freshTexts) {
    r.BeginFrame(Color(0.1f, 0.1f, 0.12f, 1));
    for (int i = 0; i < 30; ++i) {
        // Four columns of 180 fill the width of 720. Quad 29 falls in column 1, row 7, at x 184
        // and y 1160.
        const Rect box((i % 4) * 180 + 4, 40 + (i / 4) * 160, 172, 150);
        if (i % 3 == 0)
            r.DrawQuad(&tile, box, Color::white());
        else
            r.DrawQuad(nullptr, box, Color(0.05f, 0.05f, 0.05f, 0.85f));
    }
    // Clearing inside the timed frame makes every text below a cache miss.
    if (freshTexts) TextRenderer::ClearCache();
    static const char* texts[5] = {"Keyfall 건반 キーフォール", "안녕하세요! 오늘의 곡", "こんにちは、今日の曲",
                                   "Best 12,345", "The quick brown fox jumps over the lazy dog"};
    TextStyle style;
    style.fontSize = 36;
    for (int i = 0; i < 5; ++i) {
        const auto t = TextRenderer::Render(texts[i], style);
        if (t) r.DrawQuad(t.get(), Rect(20, 1200 - i * 60, t->width(), t->height()), Color::white());
    }
    r.EndFrame();
}

void Run(benchmark::State& state, bool freshTexts) {
    HeadlessBackend backend;
    auto tile = Texture2D::Create(16, 24);
    // Integer division by 4 groups the pixels into 4 × 4 checks.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x)
            tile->SetPixel(x, y, (x / 4 + y / 4) % 2 ? Color32(40, 40, 60, 255) : Color32(230, 90, 160, 255));
    // Fills the text cache, so the cached benchmark does not pay for the first rendering.
    DrawFrame(backend.renderer(), *tile, false);
    for (auto _ : state) DrawFrame(backend.renderer(), *tile, freshTexts);
}

void BM_GfxFrame30Quads5Texts(benchmark::State& state) { Run(state, false); }
void BM_GfxFrame30Quads5TextsUncached(benchmark::State& state) { Run(state, true); }
}  // namespace

BENCHMARK(BM_GfxFrame30Quads5Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GfxFrame30Quads5TextsUncached)->Unit(benchmark::kMillisecond);
