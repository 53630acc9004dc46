/*
 * Measures what one UI frame costs on a fixed, synthetic screen, first with the headless backend's
 * renderer and then with one that draws nothing. Each benchmark builds a Screen720, then times the
 * same three calls in the same order: BeginFrame, the runtime's Step, EndFrame. The runtime and
 * the UI render system are shared by the whole process, so every run shuts the runtime down before
 * building its screen and again when the screen goes.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderSystem.h"
#include "ui/SpriteLink.h"

namespace {
// A lobby-like screen: 200 images (sliced plates, icons, plain quads) and 50 texts on one canvas,
// a tenth of them moving every frame.
void BuildScreen() {
    GameObject* root = GameObject::Create("BenchCanvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    const char* sprites[] = {"UI/button_pink", "UI/icon_star", "UI/panel", "UI/jewel", nullptr};
    // A grid of 10 columns and 20 rows: image 57 is column 7, row 5, at x 20 + 490 = 510 and y 40
    // + 300 = 340.
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("img", root);
        RectTransform* rt = go->transform();
        rt->Place({0, 0}, {64, 48}, {20.0f + (i % 10) * 70.0f, 40.0f + (i / 10) * 60.0f});
        Image* img = go->AddComponent<Image>();
        // Every fifth image meets the null entry and is given no sprite, which makes 40 plain
        // quads.
        if (const char* s = sprites[i % 5]) img->sprite = SpriteLink::LoadUI(s);
        // The sprite is tested again because it may be unset here; only one with a border is drawn
        // sliced.
        if (img->sprite && !img->sprite->border().IsZero()) img->type = Image::Type::Sliced;
        img->color = Color(0.6f + 0.004f * (i % 100), 0.8f, 1.0f, 1);
        // Picks the first column, 20 images in all. As 10 is a multiple of 5, they all use the
        // first sprite of the list.
        if (i % 10 == 0)
            Tween::AnchorPos(rt, rt->anchoredPosition + Vector2{30, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("text", root);
        go->transform()->Place({0, 0}, {220, 40}, {120.0f + (i % 3) * 240.0f, 30.0f + (i / 3) * 74.0f});
        Text* t = go->AddComponent<Text>();
        // Odd rows are Latin and even ones Hangul, so the frame needs glyphs of both scripts, and
        // the number makes each text different.
        t->text = (i % 2 ? "Song " : "곡 ") + std::to_string(i);
        t->fontSize = 28;
        t->alignment = TextAnchor::MiddleCenter;
    }
}

struct Screen720 {
    Screen720() {
        Runtime::Get().Shutdown();
        Runtime::Get().UseFixedClock(0.02);
        BackendOptions options{{720, 1280}};
        options.drawEveryFrame = true;  // headless frames are otherwise drawn only when read
        backend = std::make_unique<HeadlessBackend>(options);
        BuildScreen();
    }
    // The body runs before the members are destroyed, so the backend still exists while the
    // runtime shuts down.
    ~Screen720() { Runtime::Get().Shutdown(); }
    std::unique_ptr<HeadlessBackend> backend;
};

void BM_UiFrameUpdateAndDraw(benchmark::State& state) {
    Screen720 screen;
    Renderer& r = screen.backend->renderer();
    for (auto _ : state) {
        r.BeginFrame(Color::black());
        Runtime::Get().Step();
        r.EndFrame();
    }
    // Read after the loop, so both counters describe the last frame and are not averages.
    state.counters["graphics"] = UIRenderSystem::Get().lastGraphicCount();
    state.counters["drawCalls"] = UIRenderSystem::Get().lastBatchCount();
}
BENCHMARK(BM_UiFrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

// The toolkit's own share: the same frame with the layout walk, meshes and batching but a renderer
// that draws nothing.
void BM_UiFrameNullRenderer(benchmark::State& state) {
    Screen720 screen;
    // The same size as the backend's screen, so the two benchmarks lay out the same frame.
    NullRenderer null(720, 1280);
    UIRenderSystem::Get().SetRenderer(&null);
    for (auto _ : state) {
        null.BeginFrame(Color::black());
        Runtime::Get().Step();
        null.EndFrame();
    }
}
BENCHMARK(BM_UiFrameNullRenderer)->Unit(benchmark::kMillisecond);
}  // namespace
