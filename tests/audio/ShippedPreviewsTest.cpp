/*
 * Plays the preview of each song with an id below PlayerSongLibrary::kFirstId through
 * SongPlayManager and fails when the mixed output would clip or be nearly silent. The recorder
 * notes which clip started in which frame and at what volume; PeakOfMix then sums those clips in
 * memory, so the level is computed from the records rather than captured from the mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "data/GameDataManager.h"
#include "data/PlayerSongLibrary.h"
#include "platform/audio/AudioClip.h"
#include "tests/audio/AudioGameFixture.h"

namespace {
// What the mixer puts out for the notes the recorder saw: every clip added at the start of its frame,
// scaled by its volume, as the mixer sums its voices. The peak tells whether the output would clip.
int PeakOfMix(const std::vector<AudioRecord>& records, int fromFrame, double seconds,
              const std::map<std::string, const AudioClip*>& clips) {
    const AudioClip* any = clips.begin()->second;
    const int channels = any->channels();
    const double rate = any->frequency();
    // One slot per interleaved sample, 32 bits wide so that a sum beyond the 16-bit range shows up
    // in the peak instead of wrapping.
    std::vector<int32_t> mix(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels), 0);
    for (const AudioRecord& record : records) {
        const auto found = clips.find(record.clip);
        if (found == clips.end() || record.frame < fromFrame) continue;
        const auto& samples = found->second->samples();
        // A frame lasts 0.02 s, so a note 25 frames in starts at 0.5 s, which is sample frame
        // 22050 at 44100 Hz. Truncating before multiplying by the channel count keeps the start on
        // the first channel.
        const size_t start =
            static_cast<size_t>((record.frame - fromFrame) * 0.02 * rate) * static_cast<size_t>(channels);
        for (size_t i = 0; i < samples.size() && start + i < mix.size(); ++i)
            mix[start + i] += static_cast<int32_t>(std::lround(samples[i] * record.volume));
    }
    int peak = 0;
    for (const int32_t s : mix) peak = std::max(peak, std::abs(s));
    return peak;
}

class AudioShippedPreviews : public AudioGameFixture {};
}  // namespace

TEST_F(AudioShippedPreviews, EveryShippedSongsPreviewSoundsWithoutClipping) {
    std::map<std::string, const AudioClip*> clips;
    for (const auto& clip : ClipLibrary::PianoNotes()) clips[clip->name()] = clip.get();
    ASSERT_FALSE(clips.empty());
    constexpr double kSeconds = 12.0;
    for (const auto& [id, song] : GameDataManager::Instance()->songs) {
        if (id >= PlayerSongLibrary::kFirstId) continue;
        SCOPED_TRACE(song->songJsonName);
        const Song* chart = song->GetSong();
        ASSERT_NE(chart, nullptr) << song->LastError();
        recorder.Clear();
        const int start = Time::frameCount();
        SongPlayManager::Instance()->PlaySong(*chart, true);
        Frames(static_cast<int>(kSeconds * 50));
        SongPlayManager::Instance()->StopSong();
        // Chords already started can ring on after StopSong, so the voices are cut before the next
        // song.
        AudioMixer::StopAllVoices();
        const int peak = PeakOfMix(recorder.records(), start, kSeconds, clips);
        EXPECT_LT(peak, 32767) << "the preview clips";
        // 32768 / 10 is 3276 in integers, about -20 dBFS.
        EXPECT_GT(peak, 32768 / 10) << "the preview is nearly silent";
        std::printf("%-40s peak %.1f dBFS\n", song->songJsonName.c_str(), 20 * std::log10(peak / 32768.0));
    }
}
