// The lobby's frame cost (update and draw) while its song list is flung, with 10 songs and with
// 10,000, and the heap allocations per frame while flinging. The second pair runs the same frames with
// a renderer that draws nothing, which leaves the allocations of the lobby and the toolkit alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "audio/SongPlayManager.h"
#include "bench/AllocationCount.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/chart/SongData.h"
#include "gameplay/GameManager.h"
#include "lobby/LobbySceneView.h"
#include "lobby/LobbySongListLayout.h"
#include "lobby/SongListScroll.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderSystem.h"
#include "progression/PlayerDataManager.h"
#include "ui/UIManager.h"

namespace {
// Stepped before measuring, so that what is allocated or loaded once at the start stays out of the
// per-frame figures.
constexpr int kWarmFrames = 300;
// Used as the fixed iteration count; at 0.02 s a frame it is one minute of flinging.
constexpr int kFrames = 3000;
constexpr float kFlingSpeed = 5000;  // canvas units per second, a hard flick

// The lobby on a 720 x 1280 offscreen screen with a song table of `count` songs.
struct Lobby {
    // Builds the managers first, then the song table, then the lobby, so that the list finds its
    // data in place. The runtime is shut down at the start because it is global and may still hold
    // objects of an earlier benchmark.
    Lobby(int count, bool draw) {
        Runtime::Get().Shutdown();
        Runtime::Get().UseFixedClock(0.02);
        Screen::SetSize(720, 1280);
        Prefs::UseMemoryStore();
        BackendOptions options{{720, 1280}};
        options.drawEveryFrame = draw;  // headless frames are otherwise drawn only when read
        backend = std::make_unique<HeadlessBackend>(options);
        if (draw)
            UIRenderSystem::Get().SetRenderer(&backend->renderer());
        else
            UIRenderSystem::Get().SetRenderer(&null);
        GameObject* root = GameObject::Create("Managers");
        // The managers must outlast any scene change.
        GameObject::DontDestroyOnLoad(root);
        root->AddComponent<UIManager>();
        GameDataManager* data = root->AddComponent<GameDataManager>();
        LocalizingStringManager* texts = root->AddComponent<LocalizingStringManager>();
        root->AddComponent<PlayerDataManager>();
        root->AddComponent<SongPlayManager>();
        texts->SetLanguage(SystemLanguage::English);
        SongSheet sheet;
        for (int i = 0; i < count; ++i) {
            SongSheetData r;
            r.ID = i;
            // Each record names the same chart, so the two table sizes differ in the number of
            // songs and not in their content.
            r.Songjsonname = "01-Minuet in G";
            // Cycles through -1, 0 and 1: song 0 gets -1, song 1 gets 0, song 2 gets 1. Tag and
            // unlock type therefore change together from one row to the next.
            r.TAGTYPE = static_cast<TagType>(i % 3 - 1);
            r.UNLOCKTYPE = static_cast<UnlockType>(i % 3 - 1);
            r.Price = 3;
            r.Level = 1 + i % 4;
            sheet.dataArray.push_back(r);
            // The key ends in the song's ID, so every row has a text of its own to show.
            texts->dicStringByKey["Song_Info_" + std::to_string(i)] =
                "Composer " + std::to_string(i) + " - Song " + std::to_string(i);
        }
        data->SetSongData(sheet);
        BuildLobbyContent(BuildLobbyView(GameObject::Create("Lobby")));
        Runtime::Get().Step();
        list = GameObject::FindObjectOfType<SongListScroll>();
    }
    ~Lobby() {
        // The system holds a plain pointer to a renderer that dies with this object, so it is
        // cleared first.
        UIRenderSystem::Get().SetRenderer(nullptr);
        Runtime::Get().Shutdown();
    }

    // Flicks again whenever the list has nearly stopped, turning back at either end.
    void Fling() {
        // The offset grows from 0 at the top to the content height less the viewport height: 3000
        // of content in a viewport of 1000 ends at 2000, and the direction turns at 1999. When the
        // content does not fill the viewport both tests hold, and the later one leaves the
        // direction at 1.
        const float py = list->content->anchoredPosition.y;
        const float farthest = list->content->rect().height - list->viewportSize().y;
        if (py >= farthest - 1) direction = -1;
        if (py <= 1) direction = 1;
        // A new flick waits until the speed is below 300, so the list coasts and slows between
        // flicks as it does under a finger.
        if (std::fabs(list->velocity().y) < 300) list->SetVelocity({0, direction * kFlingSpeed});
    }

    void Frame() {
        // The backend's renderer opens and closes the frame in both modes; without drawing, the
        // UI's own output goes to the null renderer instead.
        Renderer& r = backend->renderer();
        r.BeginFrame(Color::black());
        Runtime::Get().Step();
        r.EndFrame();
    }

    std::unique_ptr<HeadlessBackend> backend;
    NullRenderer null{720, 1280};
    SongListScroll* list = nullptr;
    float direction = 1;
};

// Carries the result of the drawn 10-song run over to the 10,000-song run. It stays 0 if that run
// was left out, and then no ratio is printed.
double g_tenSongsFrameMs = 0;

void BM_LobbySongListFling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool draw = state.range(1) != 0;
    Lobby lobby(count, draw);
    if (!lobby.backend->ok() || !lobby.list) {
        state.SkipWithError("no offscreen video");
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) {
        lobby.Fling();
        lobby.Frame();
    }
    long frames = 0, framesWithAllocations = 0, maxInFrame = 0, recordsPassed = 0;
    double totalMs = 0;
    long allocations = 0;
    // The index of the first live item stands for the scroll position; the sum of its changes
    // tells how many records went by.
    int lastFirst = lobby.list->items.front()->index;
    for (auto _ : state) {
        lobby.Fling();
        // The total is cumulative, so a frame's share is the difference. Counting is on only
        // around Frame, which keeps the flick and the bookkeeping out of the figure.
        const long before = AllocationCount::Total();
        const auto start = std::chrono::steady_clock::now();
        AllocationCount::SetCounting(true);
        lobby.Frame();
        AllocationCount::SetCounting(false);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const long made = AllocationCount::Total() - before;
        allocations += made;
        ++frames;
        if (made > 0) ++framesWithAllocations;
        maxInFrame = std::max(maxInFrame, made);
        const int first = lobby.list->items.front()->index;
        // The absolute value counts both directions: from 12 to 15 adds 3, and back to 14 adds 1
        // more.
        recordsPassed += std::abs(first - lastFirst);
        lastFirst = first;
    }
    const double frameMs = totalMs / static_cast<double>(frames);
    const double perFrame = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frame_ms"] = frameMs;
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["items"] = static_cast<double>(lobby.list->items.size());
    const char* kind = draw ? "update + draw" : "update, nothing drawn";
    std::printf(
        "songs %d, %s: %.3f ms per frame, %zu item objects, %ld records scrolled past in %ld frames\n", count,
        kind, frameMs, lobby.list->items.size(), recordsPassed, frames);
    std::printf(
        "songs %d, %s: allocations per frame while flinging: %.3f (%ld of %ld frames allocated, at most "
        "%ld)\n",
        count, kind, perFrame, framesWithAllocations, frames, maxInFrame);
    // The ratio compares drawn frames only.
    if (!draw) return;
    if (count == 10) g_tenSongsFrameMs = frameMs;
    if (count == 10000 && g_tenSongsFrameMs > 0)
        std::printf("song list frame cost ratio 10000/10: %.3f\n", frameMs / g_tenSongsFrameMs);
}
// The arguments are the song count and whether to draw. The 10-song run must come before the
// 10,000-song run, which divides by its result. With a fixed iteration count the library does not
// repeat the run to find one, so the printed lines are not multiplied.
BENCHMARK(BM_LobbySongListFling)
    ->Args({10, 1})
    ->Args({10000, 1})
    ->Args({10, 0})
    ->Args({10000, 0})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// Refilling the all-songs tab centred on the last song of 10,000, as on a return from a game.
void BM_SongListRefillCentredOnLastSong(benchmark::State& state) {
    Lobby lobby(10000, false);
    // IDs run from 0 to 9999, so this is the last record of the table.
    SongData* last = GameDataManager::Instance()->GetSong(9999);
    // The refill takes the song to centre on from this global. It is set back to null below, while
    // the lobby still lives, so that no later benchmark finds a song of this table in it.
    GameManager::SetGameSong(last);
    for (auto _ : state) lobby.list->SetSongList_Total();
    GameManager::SetGameSong(nullptr);
    // Printed so that a reader can see that the list really ended up near its end.
    std::printf("refill centred on song 9999: first live item %d\n", lobby.list->items.front()->index);
}
BENCHMARK(BM_SongListRefillCentredOnLastSong)->Iterations(20)->Unit(benchmark::kMillisecond);
}  // namespace
