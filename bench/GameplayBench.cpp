// Game scene frame cost in fast play at a high tempo, and heap allocations per frame once play is steady.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "audio/ClipLibrary.h"
#include "data/GameDataManager.h"
#include "data/chart/SongData.h"
#include "gameplay/GameBoard_JudmentLine.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameManager_JudgementLine.h"
#include "gameplay/GameManager_Normal.h"
#include "gameplay/GameSceneView.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UIRenderSystem.h"

namespace {
// Switched on only around a measured step, which keeps set-up and reporting out of the count.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Every heap allocation of the program passes here; it is counted only while a measurement runs.
void* operator new(std::size_t size) {
    // Relaxed order is enough for a plain tally that guards no other data. Allocations by other
    // threads during a measured step are counted too.
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for size 0, which would look like exhausted memory, so at least one
    // byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array is counted once.
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The replaced forms of new take their memory from malloc, so each form of delete has to give it
// back with free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The form that must not throw: it counts the same way but passes malloc's null on to the caller.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

namespace {
constexpr int kFrames = 10000;
constexpr float kTempo = 300;

// A fast-mode run of the longest shipped song played by the bot, pushed to tempo 300 and warmed up so
// the pool and every reused buffer have reached their steady sizes.
void StartFastRun() {
    Runtime::Get().Shutdown();
    Runtime::Get().UseFixedClock(0.02);
    Time::SetFixedDeltaTime(0.02f);
    Random::InitState(7);
    Screen::SetSize(720, 1280);
    Prefs::UseMemoryStore();
    AudioMixer::Close();
    PianoClipOptions piano;
    piano.cacheDir = (std::filesystem::temp_directory_path() / "keyfall-bench-piano-v1").string();
    piano.printProgress = false;
    ClipLibrary::SetPianoOptions(piano);
    SongData* song = GameDataManager::Instance()->GetSong(7);
    GameLaunch::DirectStart start{ModeType::Fast, true};
    start.fastPasses = 0;  // endless
    GameScene scene = GameLaunch::BuildDirect(song, start);
    while (!scene.manager->isPlaying) Runtime::Get().Step();
    scene.board->goalBPM = scene.board->currentBPM = kTempo;
    for (int i = 0; i < 3000; ++i) Runtime::Get().Step();
}

// The song the run played belongs to the data manager the shutdown destroys: a later benchmark
// must not find it as the game's song.
void EndRun() {
    Runtime::Get().Shutdown();
    GameManager::SetGameSong(nullptr);
}

// Printed beside the results, since figures from a run that ended early would describe a scene
// without play.
bool RunIsLive() {
    const GameManager* manager = GameManager::Current();
    return manager && manager->isPlaying;
}

void BM_GameSceneUpdateFastTempo300(benchmark::State& state) {
    StartFastRun();
    long frames = 0, framesWithAllocations = 0, maxInFrame = 0;
    // Frames in which no finger was on the screen: the loop alone (scrolling, creating tiles from the
    // pool, recycling them), without press handling and note playback.
    long quietFrames = 0, quietAllocations = 0;
    g_allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        g_counting = true;
        Runtime::Get().Step();
        g_counting = false;
        const long made = g_allocations.load() - before;
        ++frames;
        if (made > 0) ++framesWithAllocations;
        maxInFrame = std::max(maxInFrame, made);
        if (Input::touchCount() == 0) {
            ++quietFrames;
            quietAllocations += made;
        }
    }
    const double perFrame = static_cast<double>(g_allocations.load()) / static_cast<double>(frames);
    const double perQuietFrame =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["allocs_per_quiet_frame"] = perQuietFrame;
    state.counters["tempo"] = GameBoard::Current() ? GameBoard::Current()->currentBPM : 0;
    std::printf(
        "allocations per frame: %.3f (%ld of %ld frames allocated, at most %ld in one; run live: %s)\n",
        perFrame, framesWithAllocations, frames, maxInFrame, RunIsLive() ? "yes" : "no");
    std::printf("allocations per frame without a touch: %.3f (%ld frames)\n", perQuietFrame, quietFrames);
    EndRun();
}
BENCHMARK(BM_GameSceneUpdateFastTempo300)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_GameSceneUpdateAndDrawFastTempo300(benchmark::State& state) {
    BackendOptions options;
    options.drawEveryFrame = true;  // headless frames are otherwise drawn only when read
    HeadlessBackend backend(options);
    if (!backend.ok()) {
        state.SkipWithError("no offscreen video");
        return;
    }
    StartFastRun();
    UIRenderSystem::Get().SetRenderer(&backend.renderer());
    // Drawn frames allocate while drawing too, which the update-only benchmark cannot see.
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        g_counting = true;
        backend.BeginFrame(Color::black());
        Runtime::Get().Step();
        backend.EndFrame();
        g_counting = false;
        ++frames;
    }
    const double perFrame = frames ? static_cast<double>(g_allocations.load() - before) / frames : 0.0;
    state.counters["allocs_per_frame"] = perFrame;
    std::printf("update and draw: allocations per frame (operator new): %.3f\n", perFrame);
    state.counters["graphics"] = UIRenderSystem::Get().lastGraphicCount();
    state.counters["batches"] = UIRenderSystem::Get().lastBatchCount();
    std::printf("update and draw: run live: %s\n", RunIsLive() ? "yes" : "no");
    UIRenderSystem::Get().SetRenderer(nullptr);
    EndRun();
}
BENCHMARK(BM_GameSceneUpdateAndDrawFastTempo300)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
}  // namespace
