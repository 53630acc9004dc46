#pragma once
#include <functional>
#include <string>
#include <vector>

// One clip start as the recording sink saw it.
struct AudioRecord {
    int frame = 0;
    std::string clip;
    float volume = 1.f;
    bool music = false;
};

// Records which clip started in which frame, for tests. The frame comes from the provider when one is
// given (the runtime's frame counter), otherwise from the last SetFrame.
class AudioRecorder {
public:
    AudioRecorder() = default;
    explicit AudioRecorder(std::function<int()> frameProvider);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    void SetFrame(int frame) { frame_ = frame; }
    int CurrentFrame() const;
    void Record(const std::string& clip, float volume, bool music);
    void Clear() { records_.clear(); }

    const std::vector<AudioRecord>& records() const { return records_; }
    // The clips started in one frame, in the order they started.
    std::vector<std::string> ClipsInFrame(int frame) const;
    int CountOf(const std::string& clip) const;

private:
    std::function<int()> frameProvider_;
    int frame_ = 0;
    std::vector<AudioRecord> records_;
};
