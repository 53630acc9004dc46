/*
 * Appends each reported clip start to one list, stamped with the current frame, and answers
 * queries by scanning that list.
 */
#include "platform/audio/AudioRecorder.h"

#include <utility>

#include "platform/audio/AudioMixer.h"

AudioRecorder::AudioRecorder(std::function<int()> frameProvider) : frameProvider_(std::move(frameProvider)) {}

AudioRecorder::~AudioRecorder() {
    // Detaches only if it is still the installed sink: the mixer keeps no dangling pointer, and a
    // recorder installed since then stays in place.
    if (AudioMixer::Recorder() == this) AudioMixer::SetRecorder(nullptr);
}

int AudioRecorder::CurrentFrame() const {
    return frameProvider_ ? frameProvider_() : frame_;
}

void AudioRecorder::Record(const std::string& clip, float volume, bool music) {
    records_.push_back(AudioRecord{CurrentFrame(), clip, volume, music});
}

std::vector<std::string> AudioRecorder::ClipsInFrame(int frame) const {
    std::vector<std::string> clips;
    for (const auto& r : records_)
        if (r.frame == frame) clips.push_back(r.clip);
    return clips;
}

int AudioRecorder::CountOf(const std::string& clip) const {
    int n = 0;
    for (const auto& r : records_) n += r.clip == clip ? 1 : 0;
    return n;
}
