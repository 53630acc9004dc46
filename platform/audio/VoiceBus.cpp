/*
 * Turns a set of 16-bit voices into one output block: Mix adds the voices that still have frames
 * left, passes the float sum through the limiter and rounds it back to 16 bits. Start, Halt,
 * SetPaused and SetVolume edit voice slots under mutex_, which Mix holds while it reads them, so
 * an edit lands between two blocks. A voice lasts while its position is below its frame count, the
 * test that Mix and IsPlaying share.
 */
#include "platform/audio/VoiceBus.h"

#include <algorithm>
#include <cmath>
#include <utility>

VoiceBus::VoiceBus() : limiter_(2, 44100) {}

void VoiceBus::Configure(int voices, int channels, int frequency) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.assign(std::max(0, voices), Voice{});
    channels_ = std::max(1, channels);
    std::lock_guard<std::mutex> mixing(mixMutex_);
    limiter_ = PeakLimiter(channels_, frequency);
}

void VoiceBus::Grow(int voices) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voices > static_cast<int>(voices_.size())) voices_.resize(voices);
}

int VoiceBus::VoiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(voices_.size());
}

void VoiceBus::Start(int voice, std::shared_ptr<const void> hold, const int16_t* samples, int64_t frames,
                     float volume, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    // Replacing the old hold under mutex_ means Mix cannot be reading those samples when they are
    // let go.
    v.hold = std::move(hold);
    v.samples = samples;
    // Null samples give a length of zero, so Mix skips the voice before using the pointer.
    v.frames = samples ? frames : 0;
    v.position = 0;
    v.volume = std::max(0.f, volume);
    v.loop = loop;
    v.paused = false;
}

void VoiceBus::Halt(int voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Valid(voice)) voices_[voice] = Voice{};
}

void VoiceBus::HaltAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::fill(voices_.begin(), voices_.end(), Voice{});
}

void VoiceBus::SetPaused(int voice, bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Valid(voice)) voices_[voice].paused = paused;
}

void VoiceBus::SetVolume(int voice, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Valid(voice)) voices_[voice].volume = std::max(0.f, volume);
}

bool VoiceBus::IsPlaying(int voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Valid(voice) && voices_[voice].position < voices_[voice].frames;
}

void VoiceBus::ResetLimiter() {
    std::lock_guard<std::mutex> mixing(mixMutex_);
    limiter_.Reset();
}

void VoiceBus::Mix(int16_t* out, int frames) {
    std::lock_guard<std::mutex> mixing(mixMutex_);
    const auto count = static_cast<size_t>(frames) * channels_;
    sum_.assign(count, 0.f);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        constexpr float kScale = 1.f / 32768.f;  // the same scale both ways: a quiet sum passes bit for bit
        for (Voice& v : voices_) {
            // A voice that has run out keeps its slot and its hold until it is restarted or
            // cleared.
            if (v.paused || v.position >= v.frames) continue;
            const float gain = v.volume * kScale;
            for (int f = 0; f < frames && v.position < v.frames;) {
                // One block may need several runs when a loop wraps: 512 frames from a 300-frame
                // loop at position 200 take 100, 300 and 112, leaving position 112.
                const int64_t run = std::min<int64_t>(frames - f, v.frames - v.position);
                const int16_t* from = v.samples + v.position * channels_;
                float* to = sum_.data() + static_cast<size_t>(f) * channels_;
                for (int64_t i = 0; i < run * channels_; ++i) to[i] += static_cast<float>(from[i]) * gain;
                f += static_cast<int>(run);
                v.position += run;
                if (v.loop && v.position >= v.frames) v.position = 0;
            }
        }
    }
    // mutex_ is released by now, so Start or Halt need not wait for the limiter.
    limiter_.Process(sum_.data(), frames);
    // A sum of 1.0 scales to 32768, one past the int16_t range, hence the clamp.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lrint(sum_[i] * 32768.f), -32768L, 32767L));
}
