/*
 * Records the mixer's output through a tap whose callback appends each buffer to samples_. The
 * mutex guards that list, so it can be read while buffers still arrive. The recording stays
 * readable after Stop, until the next successful Start clears it.
 */
#include "platform/audio/AudioCapture.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavFile.h"

AudioCapture::~AudioCapture() {
    // The callback captures this, so the tap must be removed before the members go.
    Stop();
}

bool AudioCapture::Start() {
    Stop();
    if (!AudioMixer::IsDeviceOpen()) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        samples_.clear();
        frequency_ = AudioMixer::Frequency();
    }
    tap_ = AudioMixer::AddOutputTap([this](const int16_t* samples, int frames, int channels) {
        std::lock_guard<std::mutex> lock(mutex_);
        channels_ = channels;
        samples_.insert(samples_.end(), samples, samples + static_cast<size_t>(frames) * channels);
    });
    return true;
}

void AudioCapture::Stop() {
    // Zero means no tap, which makes repeated calls harmless.
    if (tap_ == 0) return;
    AudioMixer::RemoveOutputTap(tap_);
    tap_ = 0;
}

int64_t AudioCapture::FrameCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0;
}

std::vector<int16_t> AudioCapture::Samples() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_;
}

bool AudioCapture::WriteWav(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return WavFile::Write(path, samples_, channels_, frequency_);
}
