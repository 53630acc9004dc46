/*
 * Measures the average cost of a frame in four scene states at three screen sizes. Registration
 * happens while the program's globals are initialised, one benchmark per pairing. Each run builds
 * a World, which resets the global runtime, steers it to the wanted scene and then steps it frame
 * by frame under a clock. The averages gather in one shared summary, which prints them when the
 * process exits. Runtime, screen, preferences and renderer are process-wide, so two Worlds must
 * not be alive at once.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "gameplay/GameManager.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIRenderSystem.h"
#include "ui/SceneControlManager.h"

// The game's own title, lobby and game scenes on the software renderer at phone and tablet sizes:
// update and draw of one frame, every frame drawn.
namespace {
// LobbyScrolling: the lobby with its song list scrolled a little every frame, the costliest way
// the lobby is seen.
enum class Scene { Title, Lobby, Game, LobbyScrolling };

struct World {
    explicit World(ScreenSize size) {
        Runtime::Get().Shutdown();
        Runtime::Get().UseFixedClock(0.02);
        Time::SetFixedDeltaTime(0.02f);
        Prefs::UseMemoryStore();
        BackendOptions options;
        options.size = size;
        // Headless frames are otherwise drawn only when read, which would leave the drawing out of
        // the measured time.
        options.drawEveryFrame = true;
        backend = std::make_unique<HeadlessBackend>(options);
        Screen::SetSize(size.width, size.height);
        UIRenderSystem::Install();
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        // The callback captures this World, so it must be cleared before the World goes.
        SceneManager::SetSceneLoadedCallback([this](const std::string& name) { scene = name; });
        RegisterGameScenes();
    }
    // The body runs before the members are destroyed, so the callback and the renderer pointer are
    // cleared while what they refer to still exists.
    ~World() {
        SceneManager::SetSceneLoadedCallback(nullptr);
        UIRenderSystem::Get().SetRenderer(nullptr);
        Runtime::Get().Shutdown();
        GameManager::SetGameSong(nullptr);
        Prefs::UseMemoryStore();
    }
    void Frame() {
        if (list) {
            // Down and back up the list over four seconds.
            phase = (phase + 1) % 200;
            // Phase 1 gives 0.99, 100 gives 0 and 199 gives 0.99 again, so the position stays
            // within 0 and 1 and has no jump where phase wraps to 0. The 200 phases at 0.02 s make
            // the four seconds.
            list->SetNormalizedPosition({0, std::fabs(1.0f - phase / 100.0f)});
        }
        backend->BeginFrame(Color::black());
        Runtime::Get().Step();
        backend->EndFrame();
    }
    // Waits until the loaded scene has the given name and no scene switch is still running. At
    // least one frame is stepped before the first test. Gives false once maxFrames are used up, so
    // a scene that never loads cannot hang the benchmark.
    bool RunUntil(const std::string& name, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            const auto* control = SceneControlManager::Instance();
            if (scene == name && (!control || !control->IsSwitching())) return true;
        }
        return false;
    }
    bool Enter(Scene which) {
        // The game is started directly, without passing through title and lobby. Settle returns
        // nothing, so the comma supplies the true that the && chain needs; a failed start or wait
        // skips the settling.
        if (which == Scene::Game) {
            std::string error;
            return StartGameDirect(0, GameLaunch::DirectStart{ModeType::Slow, true}, error) &&
                   RunUntil("Game", 200) && (Settle(100), true);
        }
        // The other scenes begin at the first loading scene, and no input is sent: the stepped
        // frames alone must lead on to the target within 600 frames, 12 seconds of the fixed
        // clock.
        SceneManager::LoadScene("FirstLoadScene");
        if (!RunUntil(which == Scene::Title ? "Title" : "Lobby", 600)) return false;
        if (which == Scene::LobbyScrolling) {
            // Once the list is set, Frame scrolls it, so the settling frames below already move
            // it.
            list = GameObject::FindObjectOfType<ScrollRect>();
            if (!list) return false;
        }
        Settle(50);  // entry animations finish
        return true;
    }
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::string scene;
    // Not owned; stays null except for LobbyScrolling, which is how Frame knows whether to scroll.
    ScrollRect* list = nullptr;
    int phase = 0;
};

// The process's resident memory now (Linux), 0 where it cannot be read.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The line gives kilobytes; stod skips the blanks before the number and stops at the unit, so
    // 204800 kB becomes 200.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// The last (reported) run of each benchmark; printed once all have run.
struct Summary {
    // The library may call a benchmark several times with growing iteration counts; each call
    // overwrites its key, so the last one stays.
    std::map<std::string, double> ms;
    ~Summary() {
        for (const auto& [key, value] : ms)
            std::printf("%s update+draw: %.2f ms/frame\n", key.c_str(), value);
        const auto lobby = ms.find("lobby@1080x2340"), game = ms.find("game@1080x2340");
        const auto scrolling = ms.find("lobby-scrolling@1080x2340");
        if (lobby != ms.end() && game != ms.end() && game->second > 0)
            std::printf("lobby/game draw cost ratio at 1080x2340: %.2f\n", lobby->second / game->second);
        if (scrolling != ms.end() && game != ms.end() && game->second > 0)
            std::printf("scrolling lobby/game draw cost ratio at 1080x2340: %.2f\n",
                        scrolling->second / game->second);
    }
};
// A local static is built on first use and destroyed at normal exit, and that destruction prints
// the summary.
Summary& Results() {
    static Summary summary;
    return summary;
}

void BM_SceneFrame(benchmark::State& state, Scene which, ScreenSize size) {
    // Built before the timed loop, so loading and settling are not part of the frame time.
    World world(size);
    if (!world.backend->ok() || !world.Enter(which)) {
        state.SkipWithError("the scene could not be reached");
        return;
    }
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    // Indexed by the value of Scene, so the order must follow the enum. The keys made here, such
    // as "lobby@1080x2340", are the ones the summary looks up for its ratios.
    const char* names[] = {"title", "lobby", "game", "lobby-scrolling"};
    const std::string key = std::string(names[static_cast<int>(which)]) + "@" + std::to_string(size.width) +
                            "x" + std::to_string(size.height);
    Results().ms[key] = frames ? seconds * 1000 / frames : 0;
    state.counters["residentMB"] = ResidentMegabytes();
}

void Register() {
    const ScreenSize sizes[] = {{720, 1280}, {1080, 2340}, {1536, 2048}};
    // Also in the order of Scene, since the index is cast to it below.
    const char* names[] = {"Title", "Lobby", "Game", "LobbyScrolling"};
    for (const ScreenSize& size : sizes)
        for (int s = 0; s < 4; ++s) {
            const std::string name = std::string("BM_SceneFrame/") + names[s] + "/" +
                                     std::to_string(size.width) + "x" + std::to_string(size.height);
            benchmark::RegisterBenchmark(name.c_str(), BM_SceneFrame, static_cast<Scene>(s), size)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
        }
}
// The initialiser exists for its side effect: it registers the benchmarks before main runs them.
const int registered = (Register(), 0);
}  // namespace
