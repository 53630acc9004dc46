/*
 * Checks WAV encoding and decoding, clips made from WAV bytes, and the recording of the mixer's
 * output to a WAV file. The first two tests work on bytes in memory, damaging single header fields
 * to see them refused. The last one opens the mixer on a dummy device, plays a tone, waits for
 * enough captured frames, then stops, writes the file and reads it back. It closes the mixer
 * before and after its work.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"
#include "tests/audio/AudioTestClips.h"

namespace fs = std::filesystem;

TEST(AudioWavFile, RoundTripsAndRejectsBrokenFiles) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    const auto bytes = WavFile::Encode(samples, 2, 22050);
    // 44 header bytes plus six 16-bit samples make 56.
    ASSERT_EQ(bytes.size(), 44u + samples.size() * 2);
    const auto pcm = WavFile::Decode(bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->samples, samples);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->frequency, 22050);

    auto noFormat = bytes;
    // Offset 12 holds the id of the format chunk, so no format can be found.
    std::copy_n("junk", 4, noFormat.begin() + 12);
    auto hugeChunk = bytes;
    // Bytes 16 to 19 are that chunk's length, now 0xFFFFFFFF and far past the end of the data.
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;
    auto eightChannels = bytes;
    // Offset 22 is the low byte of the channel count, which becomes 9.
    eightChannels[22] = 9;
    // An empty data chunk, as a cache file cut right after its header leaves, and one shorter than a frame.
    const auto emptyData = WavFile::Encode({}, 2, 22050);
    // One sample is 2 bytes, half of a 4-byte stereo frame.
    auto partFrame = WavFile::Encode({1}, 2, 22050);
    for (const auto& broken :
         {std::vector<unsigned char>{}, std::vector<unsigned char>(bytes.begin(), bytes.begin() + 30),
          std::vector<unsigned char>(44, 'x'), noFormat, hugeChunk, eightChannels, emptyData, partFrame})
        EXPECT_FALSE(WavFile::Decode(broken));
    EXPECT_FALSE(WavFile::Read("/")) << "a folder reads as no file";

    // A file cut short keeps the whole frames it still has.
    const auto cut = WavFile::Decode(std::vector<unsigned char>(bytes.begin(), bytes.end() - 3));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->samples, std::vector<int16_t>(samples.begin(), samples.begin() + 4));
}

TEST(AudioWavFile, ClipFromWavBytesKeepsNameFormatAndLength) {
    // 22050 samples in one channel at 22050 Hz last exactly one second.
    std::vector<int16_t> mono(22050, 100);
    const auto clip = AudioClip::FromWav("sfx_jewel", WavFile::Encode(mono, 1, 22050));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "sfx_jewel");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_FLOAT_EQ(clip->length(), 1.f);
    EXPECT_FALSE(AudioClip::FromWav("x", {1, 2, 3}));
    EXPECT_FALSE(AudioClip::LoadAsset("Sound/no_such_sound.wav"));
}

TEST(AudioCapture, WritesWhatTheMixerPutOutAsAValidWav) {
    AudioCapture idle;
    AudioMixer::Close();
    EXPECT_FALSE(idle.Start()) << "no device, nothing to capture";

    AudioSettings settings;
    settings.headless = true;
    ASSERT_TRUE(AudioMixer::Open(settings));
    AudioCapture capture;
    ASSERT_TRUE(capture.Start());
    AudioSource sfx;
    // At 0.3 seconds the tone outlasts the tenth of a second waited for below.
    sfx.PlayOneShot(MakeToneClip("A4", 0.3f, 0.25f));
    // The dummy device pulls buffers in real time; wait (bounded) for a tenth of a second of output.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (capture.FrameCount() < 4410 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Stopping first makes the frame count final, so it can be compared with the file.
    capture.Stop();
    const int64_t frames = capture.FrameCount();
    ASSERT_GE(frames, 4410);
    EXPECT_GT(AudioMixer::ObservedBufferFrames(), 0);
    EXPECT_LE(AudioMixer::ObservedBufferFrames(), 512);

    // The process id keeps test runs going on at the same time from sharing a file.
    const fs::path path =
        fs::temp_directory_path() / ("keyfall-capture-" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(capture.WriteWav(path.string()));
    const auto pcm = WavFile::Read(path.string());
    fs::remove(path);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->frequency, 44100);
    // Each stereo frame holds two samples.
    EXPECT_EQ(static_cast<int64_t>(pcm->samples.size()), frames * 2);
    // A level of 0.25 puts the peak near 8192 of 32767.
    int peak = 0;
    for (const int16_t s : pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The tone was mixed at its own level: captured, not clipped.
    EXPECT_NEAR(peak / 32767.0, 0.25, 0.01);
    AudioMixer::Close();
}
