#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Collects what the mixer puts out, buffer by buffer, and writes it as a WAV file.
class AudioCapture {
public:
    AudioCapture() = default;
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // Starts collecting from the next mixed buffer; false without an audio device.
    bool Start();
    void Stop();
    bool isCapturing() const { return tap_ != 0; }

    // Frames collected so far (safe to call while capturing).
    int64_t FrameCount() const;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // A copy of what was collected, interleaved.
    std::vector<int16_t> Samples() const;
    bool WriteWav(const std::string& path) const;

private:
    mutable std::mutex mutex_;
    std::vector<int16_t> samples_;
    int channels_ = 2;
    int frequency_ = 44100;
    int tap_ = 0;
};
