// Press-to-sound latency of the whole loop: a key event arrives at a random moment of the 50 fps
// frame, the loop's frame takes it, the press frame's update starts the note, the frame is drawn
// (the lobby at 1080 x 2340 in a window on the software renderer), the mixer plays it. Measured
// from the input event to the first mixed buffer with sound, with the loop waking on the press
// and, for comparison, sleeping out each frame as it used to.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "app/GameScenes.h"
#include "gameplay/GameManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PianoClips.h"
#include "platform/backend/DesktopBackend.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UIRenderSystem.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Heard {
    std::atomic<bool> armed{false};
    std::atomic<bool> silent{false};
    std::atomic<int64_t> at{0};
    void OnBuffer(const int16_t* samples, int count, int channels) {
        const bool sound = std::any_of(samples, samples + count * channels, [](int16_t s) { return s != 0; });
        if (!sound) silent = true;
        if (sound && armed.load()) {
            at = Clock::now().time_since_epoch().count();
            armed = false;
        }
    }
};

// Plays the note in the update of the press frame, as a tile of the game does.
class PressSound : public Component {
public:
    std::shared_ptr<AudioClip> note;
    AudioSource* source = nullptr;
    void Update() override {
        if (Input::GetKeyDown(KeyFromChar('d'))) source->PlayOneShot(note);
        if (Input::GetKeyUp(KeyFromChar('d'))) AudioMixer::StopAllVoices();
    }
};

void BM_PressToSoundFromTheInputEvent(benchmark::State& state, bool wakeOnInput) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    AudioSettings settings;
    settings.headless = true;
    Runtime::Get().Shutdown();
    Prefs::UseMemoryStore();
    DesktopBackend backend(BackendOptions{{1080, 2340}});
    if (!backend.ok() || !AudioMixer::Open(settings)) {
        state.SkipWithError("no window or audio");
        return;
    }
    Screen::SetSize(backend.width(), backend.height());
    UIRenderSystem::Install();
    UIRenderSystem::Get().SetRenderer(&backend.renderer());
    Runtime::Get().UseRealClock();
    RegisterGameScenes();
    std::string scene;
    SceneManager::SetSceneLoadedCallback([&scene](const std::string& name) { scene = name; });
    SceneManager::LoadScene("FirstLoadScene");
    auto frame = [&backend] {
        backend.BeginFrame(Color::black());
        Runtime::Get().Step();
        backend.EndFrame();
    };
    for (int i = 0; i < 2000 && scene != "Lobby"; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 100; ++i) frame();
    PianoClipOptions options;
    options.printProgress = false;
    const auto notes = PianoClips::Load(options);
    Heard heard;
    const int tap = AudioMixer::AddOutputTap(
        [&heard](const int16_t* s, int frames, int channels) { heard.OnBuffer(s, frames, channels); });
    AudioSource sfx;
    GameObject* presser = GameObject::Create("PressSound");
    GameObject::DontDestroyOnLoad(presser);
    PressSound* press = presser->AddComponent<PressSound>();
    press->note = notes[39];
    press->source = &sfx;
    std::vector<double> latencies;
    constexpr int kPresses = 150;
    constexpr double kFrame = 1.0 / 50;

    for (auto _ : state) {
        latencies.clear();
        std::atomic<bool> done{false};
        std::atomic<int64_t> pushedAt{0};
        // Presses at random moments, each after the last one was heard.
        std::thread feeder([&] {
            std::mt19937 random(11);
            for (int i = 0; i < kPresses && !done; ++i) {
                // The last note was stopped at its key's release: start from silence.
                heard.silent = false;
                const auto quiet = Clock::now() + std::chrono::seconds(1);
                while (!heard.silent && Clock::now() < quiet) std::this_thread::yield();
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
                heard.armed = true;
                pushedAt = Clock::now().time_since_epoch().count();
                DesktopBackend::PostKey(KeyFromChar('d'), true);
                const auto deadline = Clock::now() + std::chrono::seconds(1);
                while (heard.armed && Clock::now() < deadline) std::this_thread::yield();
                if (!heard.armed.exchange(false))
                    latencies.push_back(
                        std::chrono::duration<double, std::milli>(Clock::duration(heard.at - pushedAt))
                            .count());
                DesktopBackend::PostKey(KeyFromChar('d'), false);
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            done = true;
        });
        double next = 0;
        auto now = [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); };
        while (!done) {
            // The whole frame: events, the update that starts the press's note, the draw.
            frame();
            if (next <= 0 || now() - next > 0.25) next = now();
            next += kFrame;
            const double wait = next - now();
            if (wait <= 0) continue;
            if (wakeOnInput) {
                backend.WaitForInput(wait);
                if (now() < next - 0.0005) next -= kFrame;
            } else {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
        feeder.join();
    }
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies.empty() ? 0 : latencies[latencies.size() / 2];
    const double worst = latencies.empty() ? 0 : latencies.back();
    std::printf(
        "press-to-sound from the input event%s: median %.1f ms, worst %.1f ms (%zu presses, buffer %d "
        "frames)\n",
        wakeOnInput ? "" : " (loop sleeping out each frame)", median, worst, latencies.size(),
        AudioMixer::ObservedBufferFrames());
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst;
    AudioMixer::StopAllVoices();
    AudioMixer::RemoveOutputTap(tap);
    SceneManager::SetSceneLoadedCallback(nullptr);
    UIRenderSystem::Get().SetRenderer(nullptr);
    Runtime::Get().Shutdown();
    GameManager::SetGameSong(nullptr);
    AudioMixer::Close();
}
BENCHMARK_CAPTURE(BM_PressToSoundFromTheInputEvent, WakeOnInput, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PressToSoundFromTheInputEvent, SleepingLoop, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
}  // namespace
