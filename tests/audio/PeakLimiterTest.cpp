#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PeakLimiter.h"
#include "tests/audio/AudioTestClips.h"

namespace {
constexpr double kPi = 3.14159265358979;

// A stereo sum of `voices` full-level sines of nearby pitches, as a cluster of piano keys would sum.
std::vector<float> Cluster(int voices, int frames, float level) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.f);
    for (int v = 0; v < voices; ++v)
        for (int i = 0; i < frames; ++i) {
            const float s = level * static_cast<float>(std::sin(2 * kPi * (220.0 + 7.0 * v) * i / 44100));
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}
}  // namespace

TEST(PeakLimiter, QuietSignalPassesUnchangedOnlyDelayed) {
    PeakLimiter limiter(2, 44100);
    const auto in = Cluster(3, 4000, 0.25f);  // peaks at 0.75, under the ceiling
    auto out = in;
    // In uneven blocks, as the device asks for them.
    for (size_t at = 0, block = 100; at < out.size() / 2; at += block, block = block == 100 ? 317 : 100)
        limiter.Process(out.data() + at * 2, static_cast<int>(std::min(block, out.size() / 2 - at)));
    const auto delay = static_cast<size_t>(limiter.LookaheadFrames());
    ASSERT_GT(delay, 0u);
    ASSERT_LT(delay, 100u) << "a press must still be heard at once";
    for (size_t i = 0; i < delay * 2; ++i) EXPECT_EQ(out[i], 0.f);
    for (size_t i = delay * 2; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay * 2]) << i;
}

TEST(PeakLimiter, WorstCaseClusterStaysUnderTheCeilingAndRecovers) {
    PeakLimiter limiter(2, 44100);
    // Silence, then 64 voices at once at full level (64 times over full scale), then a lone quiet voice.
    std::vector<float> in(2000 * 2, 0.f);
    const auto cluster = Cluster(64, 22050, 1.f);
    in.insert(in.end(), cluster.begin(), cluster.end());
    const auto tail = Cluster(1, 44100, 0.5f);
    in.insert(in.end(), tail.begin(), tail.end());
    ASSERT_GT(Peak(cluster), 30.f);
    auto out = in;
    limiter.Process(out.data(), static_cast<int>(out.size() / 2));

    EXPECT_LE(Peak(out), limiter.ceiling());
    // The cut is deep but not silence.
    const auto delay = static_cast<size_t>(limiter.LookaheadFrames());
    const size_t clusterStart = (2000 + delay) * 2;
    const std::vector<float> limited(out.begin() + clusterStart, out.begin() + clusterStart + 22050 * 2);
    EXPECT_GT(Peak(limited), 0.5f * limiter.ceiling());
    // Three quarters of a second after the cluster the lone voice is back at its own level.
    const size_t late = (2000 + 22050 + 44100 * 3 / 4 + delay) * 2;
    const std::vector<float> recovered(out.begin() + late, out.end());
    EXPECT_NEAR(Peak(recovered), 0.5f, 0.01f);
}

namespace {
// What the mixer puts out, rendered offline, for `voices` copies of a clip started at once.
std::vector<int16_t> MixOf(const std::shared_ptr<AudioClip>& clip, int voices, int frames) {
    AudioSettings settings;
    settings.headless = true;
    if (!AudioMixer::Open(settings)) return {};
    AudioMixer::SetOfflineRender(true);
    AudioSource sfx;
    for (int i = 0; i < voices; ++i) sfx.PlayOneShot(clip);
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    AudioMixer::RenderOffline(out.data(), frames);
    AudioMixer::Close();
    return out;
}
}  // namespace

TEST(PeakLimiter, MixerOutputOfAFullChordClusterNeverReachesFullScale) {
    // Every voice at once with a loud tone: SDL_mixer alone put this out as a clipped square wave.
    const std::vector<int16_t> out = MixOf(MakeToneClip("C4", 0.3f, 0.9f), 64, 8820);
    ASSERT_FALSE(out.empty()) << "dummy audio device did not open";
    int peak = 0;
    for (const int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_LE(peak, static_cast<int>(std::ceil(PeakLimiter::kDefaultCeiling * 32768)));
    EXPECT_GT(peak, 16384) << "the cluster is turned down, not silenced";
}

TEST(PeakLimiter, OneQuietVoiceThroughTheMixerIsLeftAsItIs) {
    const auto tone = MakeToneClip("A4", 0.1f, 0.5f);
    const std::vector<int16_t> out = MixOf(tone, 1, 4410 + 100);
    ASSERT_FALSE(out.empty()) << "dummy audio device did not open";
    // Sample for sample, behind only by the limiter's look-ahead.
    const PeakLimiter limiter(2, 44100);
    const auto delay = static_cast<size_t>(limiter.LookaheadFrames()) * 2;
    const auto& in = tone->samples();
    for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[delay + i], in[i]) << i;
}
