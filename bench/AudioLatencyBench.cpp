// Press-to-sound latency of the mixer, and how long the piano notes take to be ready at start-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PianoClips.h"

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Watches the mixed output: notes when a silent buffer went by, and when the first sound after a press did.
struct OutputWatch {
    // Cleared by the bench before each wait, so a true value means a silent buffer has passed
    // since then.
    std::atomic<bool> silentSeen{false};
    // True from just before a press until its sound arrives; clearing it makes later buffers of
    // the same note leave heardAt alone.
    std::atomic<bool> armed{false};
    // Ticks of the steady clock since its epoch, which the bench turns back into a time point.
    std::atomic<int64_t> heardAt{0};
    std::atomic<int64_t> frames{0};

    void OnBuffer(const int16_t* samples, int count, int channels) {
        frames += count;
        // Count is in frames, each with one sample per channel: 256 stereo frames give 512 samples
        // to check.
        const int n = count * channels;
        const bool silent = std::all_of(samples, samples + n, [](int16_t s) { return s == 0; });
        if (silent) silentSeen = true;
        if (!silent && armed.load()) {
            // The time is stored before armed is cleared. The bench reads heardAt as soon as it
            // sees armed false, so the reverse order could hand it the time of an earlier press.
            heardAt = Clock::now().time_since_epoch().count();
            armed = false;
        }
    }
};

// Gives up after two seconds, so a device that stops delivering buffers cannot hang the bench.
void WaitFor(const std::atomic<bool>& flag) {
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (!flag.load() && Clock::now() < deadline) std::this_thread::yield();
}

// Loads the notes twice from one cache directory: the first load finds it deleted and has to make
// them, the second can use what the first stored.
void BM_PianoNotesStartUp(benchmark::State& state) {
    // The process id keeps benches that run at the same time out of each other's cache.
    const fs::path dir = fs::temp_directory_path() / ("keyfall-bench-piano-" + std::to_string(::getpid()));
    for (auto _ : state) {
        fs::remove_all(dir);
        PianoClipOptions options;
        options.cacheDir = dir.string();
        options.printProgress = false;
        PianoClipReport first, cached;
        PianoClips::Load(options, &first);
        PianoClips::Load(options, &cached);
        std::printf("piano notes, first start (%s, 88 notes): %.3f s\n",
                    first.fromSoundFont ? "rendered from the soundfont" : "built-in tone", first.seconds);
        std::printf("piano notes, cached start: %.1f ms\n", cached.seconds * 1000.0);
        state.counters["first_s"] = first.seconds;
        state.counters["cached_ms"] = cached.seconds * 1000.0;
    }
    fs::remove_all(dir);
}
// One iteration is fixed because the library would otherwise choose the count itself and might
// repeat the slow first load.
BENCHMARK(BM_PianoNotesStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each press starts from silence, waits a random moment, arms the watch and plays a note, then
// spins until the output tap meets a buffer that is not silent. The latency thus ends when the
// mixed buffer reaches the tap, not when the speaker sounds.
void BM_PressToSoundLatency(benchmark::State& state) {
    AudioSettings settings;
    settings.headless = true;
    if (!AudioMixer::Open(settings)) {
        state.SkipWithError("no audio device");
        return;
    }
    PianoClipOptions options;
    options.printProgress = false;
    const auto notes = PianoClips::Load(options);
    // Index 0 is the lowest of the 88 keys, A0 or MIDI 21, so C4, MIDI 60, is at 60 - 21 = 39.
    const std::shared_ptr<const AudioClip> note = notes[39];  // C4

    OutputWatch watch;
    // The callback holds a reference to the local watch, so the tap has to be removed before this
    // function returns.
    const int tap = AudioMixer::AddOutputTap(
        [&watch](const int16_t* s, int frames, int channels) { watch.OnBuffer(s, frames, channels); });
    AudioSource sfx;
    // The fixed seed gives the same sequence of random delays in every run.
    std::mt19937 random(7);
    std::vector<double> latencies;

    for (auto _ : state) {
        // How fast the device pulls buffers, against the wall clock.
        const int64_t startFrames = watch.frames;
        const auto startTime = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Divides by the time really elapsed, as the sleep may overrun: 24000 frames in 0.5 s are
        // 48000 frames/s.
        const double rate =
            (watch.frames - startFrames) / std::chrono::duration<double>(Clock::now() - startTime).count();

        latencies.clear();
        for (int press = 0; press < 1000; ++press) {
            AudioMixer::StopAllVoices();
            // Cleared after the voices are stopped; the wait then needs a new silent buffer, so
            // the last note's tail is not taken for this press.
            watch.silentSeen = false;
            WaitFor(watch.silentSeen);
            // Presses fall anywhere within a buffer period.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 6000));
            const auto pressed = Clock::now();
            // Armed before the note is played, or the first buffer with sound could pass unnoticed
            // and a later one be timed.
            watch.armed = true;
            sfx.PlayOneShot(note);
            const auto deadline = Clock::now() + std::chrono::seconds(2);
            while (watch.armed.load() && Clock::now() < deadline) std::this_thread::yield();
            if (watch.armed.exchange(false)) continue;  // never heard: not counted
            std::atomic_thread_fence(std::memory_order_seq_cst);
            const auto heard = Clock::time_point(Clock::duration(watch.heardAt.load()));
            latencies.push_back(std::chrono::duration<double, std::milli>(heard - pressed).count());
        }
        std::sort(latencies.begin(), latencies.end());
        // For 1000 sorted latencies this is the entry at index 500. With no press heard, both
        // figures are 0 and the empty list is not read.
        const double median = latencies.empty() ? 0 : latencies[latencies.size() / 2];
        const double worst = latencies.empty() ? 0 : latencies.back();
        std::printf("press-to-sound latency: median %.2f ms, worst %.2f ms, buffer %d frames at %d Hz\n",
                    median, worst, AudioMixer::ObservedBufferFrames(), AudioMixer::Frequency());
        std::printf("presses heard: %zu of 1000; the device pulled %.0f frames/s\n", latencies.size(), rate);
        state.counters["median_ms"] = median;
        state.counters["worst_ms"] = worst;
    }
    AudioMixer::StopAllVoices();
    AudioMixer::RemoveOutputTap(tap);
    AudioMixer::Close();
}
BENCHMARK(BM_PressToSoundLatency)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
