#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "tests/audio/AudioTestClips.h"

namespace {
// Runs each case with SDL's dummy device and with no device at all: the voice rules must not differ.
class AudioMixerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            AudioSettings settings;
            settings.headless = true;
            ASSERT_TRUE(AudioMixer::Open(settings)) << "dummy audio device did not open";
        } else {
            AudioMixer::Close();
        }
    }
    void TearDown() override { AudioMixer::Close(); }
};

// Both ends are included, so Range(7, 10) gives 7, 8, 9, 10. The size is unsigned: last may be one
// below first, which gives an empty list, but no lower or it wraps.
std::vector<uint64_t> Range(uint64_t first, uint64_t last) {
    std::vector<uint64_t> v(last - first + 1);
    std::iota(v.begin(), v.end(), first);
    return v;
}
}  // namespace

TEST_P(AudioMixerTest, OverlappingOneShotsTakeTheOldestVoiceWhenAllAreBusy) {
    ASSERT_GE(AudioMixer::EffectVoiceCount(), 64);
    const int voices = AudioMixer::EffectVoiceCount();
    AudioSource sfx;
    // Five seconds outlasts the loop below, so a voice that stops was taken over and did not
    // simply run out.
    const auto clip = MakeToneClip("C4", 5.f);
    std::vector<uint64_t> serials;
    // With 64 voices this starts 70 sounds, so serials 0 to 5 lose their voices and 6 to 69 keep
    // them.
    for (int i = 0; i < voices + 6; ++i) serials.push_back(sfx.PlayOneShot(clip));

    // Every press got a voice; the six that started first gave theirs up.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(AudioMixer::IsVoicePlaying(serials[i])) << i;
    for (int i = 6; i < voices + 6; ++i) EXPECT_TRUE(AudioMixer::IsVoicePlaying(serials[i])) << i;
    // This also fixes that serials are consecutive and that the playing voices are listed oldest
    // first.
    EXPECT_EQ(AudioMixer::PlayingVoices(), Range(serials[6], serials.back()));

    // Once more: the next oldest gives way, never the new sound.
    const uint64_t newest = sfx.PlayOneShot(clip);
    EXPECT_TRUE(AudioMixer::IsVoicePlaying(newest));
    EXPECT_FALSE(AudioMixer::IsVoicePlaying(serials[6]));
    EXPECT_EQ(static_cast<int>(AudioMixer::PlayingVoices().size()), voices);
}

TEST_P(AudioMixerTest, RecorderSeesEveryStartInItsFrameAndNothingForAMissingClip) {
    int frame = 0;
    AudioRecorder recorder([&] { return frame; });
    AudioMixer::SetRecorder(&recorder);
    AudioSource sfx;
    const auto c4 = MakeToneClip("C4", 0.5f);
    const auto e4 = MakeToneClip("E4", 0.5f);

    frame = 3;
    sfx.PlayOneShot(c4);
    sfx.PlayOneShot(e4, 0.5f);
    // Serial 0 stands for "no voice". The record count of 3 below shows that this call left no
    // entry either.
    EXPECT_EQ(sfx.PlayOneShot(nullptr), 0u);
    frame = 4;
    sfx.PlayOneShot(c4);

    EXPECT_EQ(recorder.ClipsInFrame(3), (std::vector<std::string>{"C4", "E4"}));
    EXPECT_EQ(recorder.ClipsInFrame(4), std::vector<std::string>{"C4"});
    EXPECT_EQ(recorder.CountOf("C4"), 2);
    ASSERT_EQ(recorder.records().size(), 3u);
    EXPECT_FLOAT_EQ(recorder.records()[1].volume, 0.5f);
    EXPECT_FALSE(recorder.records()[1].music);
    AudioMixer::SetRecorder(nullptr);
}

TEST_P(AudioMixerTest, MusicSourceLoopsPausesAndStops) {
    AudioRecorder recorder;
    recorder.SetFrame(7);
    AudioMixer::SetRecorder(&recorder);
    AudioSource music;
    music.Play();  // no clip: nothing happens
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(recorder.records().empty());

    music.SetClip(MakeToneClip("lobby", 0.2f));
    music.SetVolume(0.6f);
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_TRUE(recorder.records()[0].music);
    EXPECT_EQ(recorder.records()[0].frame, 7);
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());

    // The music channel is its own: a full load of one-shots does not cut it off.
    music.Play();
    // The three extra sounds force voices to be taken over, which is when a shared pool would have
    // cost the music its voice.
    AudioSource sfx;
    const auto note = MakeToneClip("A4", 5.f);
    for (int i = 0; i < AudioMixer::EffectVoiceCount() + 3; ++i) sfx.PlayOneShot(note);
    EXPECT_TRUE(music.isPlaying());
    AudioMixer::SetRecorder(nullptr);
}

INSTANTIATE_TEST_SUITE_P(AudioDevice, AudioMixerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "DummyDevice" : "NoDevice"; });

TEST(AudioMixer, ClipInAnotherFormatIsConvertedForTheDevice) {
    AudioSettings settings;
    settings.headless = true;
    ASSERT_TRUE(AudioMixer::Open(settings));
    // 22050 Hz mono differs from the helper's usual 44100 Hz stereo in both rate and channel
    // count.
    const auto mono = MakeToneClip("mono", 0.5f, 0.25f, 22050, 1);
    AudioSource sfx;
    const uint64_t serial = sfx.PlayOneShot(mono);
    EXPECT_TRUE(AudioMixer::IsVoicePlaying(serial));
    // The converted chunk lasts only as long as the mixer is open: closing drops it even though
    // the test still holds the clip.
    EXPECT_NE(mono->Chunk(), nullptr);
    AudioMixer::Close();
    EXPECT_EQ(mono->Chunk(), nullptr);
}

TEST(AudioMixer, AClipThatLetsItsSamplesGoKeepsSoundingOnTheVoicesPlayingIt) {
    const auto source = MakeToneClip("source", 0.2f, 0.5f);
    int reads = 0;
    const auto clip = std::make_shared<AudioClip>("lazy", 2, 44100, source->frameCount(), [&] {
        ++reads;
        return source->samples();
    });
    auto mix = [&](int frames, bool unloadAfterStart) {
        AudioSettings settings;
        settings.headless = true;
        EXPECT_TRUE(AudioMixer::Open(settings));
        AudioMixer::SetOfflineRender(true);
        AudioSource sfx;
        sfx.PlayOneShot(clip);
        // Let go while the voice still reads it: the voice keeps the samples it started with.
        if (unloadAfterStart) {
            EXPECT_TRUE(clip->Unload());
        }
        EXPECT_EQ(clip->loaded(), !unloadAfterStart);
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        AudioMixer::RenderOffline(out.data(), frames);
        AudioMixer::Close();
        return out;
    };
    const auto kept = mix(4410, false);
    const auto letGo = mix(4410, true);
    EXPECT_EQ(letGo, kept);
    EXPECT_NE(*std::max_element(letGo.begin(), letGo.end()), 0);
    // Read once for both starts; once let go, read again when next needed.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(clip->samples(), source->samples());
    EXPECT_EQ(reads, 2);
    // A clip made from its samples has nothing to read them again from.
    EXPECT_FALSE(source->Unload());
    EXPECT_TRUE(source->loaded());
    // Rung out, the voice lets go of the samples it still held when asked; while sounding it keeps them.
    AudioSettings settings;
    settings.headless = true;
    ASSERT_TRUE(AudioMixer::Open(settings));
    AudioMixer::SetOfflineRender(true);
    AudioSource sfx;
    sfx.PlayOneShot(clip);
    std::weak_ptr<const void> samples = clip->Hold();
    clip->Unload();
    std::vector<int16_t> out(4410 * 2);
    AudioMixer::RenderOffline(out.data(), 4410);
    AudioMixer::ForgetFinishedVoices();
    EXPECT_FALSE(samples.expired()) << "still sounding";
    for (int i = 0; i < 2; ++i) AudioMixer::RenderOffline(out.data(), 4410);
    AudioMixer::ForgetFinishedVoices();
    EXPECT_TRUE(samples.expired());
    AudioMixer::Close();
}
