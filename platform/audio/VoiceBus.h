#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/PeakLimiter.h"

// The mixer's voices summed in floating point and kept under full scale by a peak limiter, so a dense
// chord is turned down instead of clipped. Voices are started and stopped on the main thread and mixed
// on the audio thread; each voice reads 16-bit samples in the device's format.
class VoiceBus {
public:
    VoiceBus();
    // Silences every voice and sets the output format; `voices` is the number of voices.
    void Configure(int voices, int channels, int frequency);
    // More voices (for music sources); the sounding ones are kept.
    void Grow(int voices);
    int VoiceCount() const;

    // `samples` holds `frames` frames in the device's format and stays valid while `hold` lives.
    void Start(int voice, std::shared_ptr<const void> hold, const int16_t* samples, int64_t frames,
               float volume, bool loop);
    void Halt(int voice);
    void HaltAll();
    void SetPaused(int voice, bool paused);
    void SetVolume(int voice, float volume);
    // Sounding or paused before its end.
    bool IsPlaying(int voice) const;

    // Forgets the sound the limiter still holds back, so what is mixed next starts from silence.
    void ResetLimiter();
    // Fills `out` with the next `frames` frames of the sum (audio thread, or an offline render).
    void Mix(int16_t* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const void> hold;
        const int16_t* samples = nullptr;
        int64_t frames = 0;
        int64_t position = 0;
        float volume = 1.f;
        bool loop = false;
        bool paused = false;
    };
    bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(voices_.size()); }

    mutable std::mutex mutex_;  // the voices
    std::mutex mixMutex_;       // the sum and the limiter: one mix at a time
    std::vector<Voice> voices_;
    int channels_ = 2;
    std::vector<float> sum_;
    PeakLimiter limiter_;
};
