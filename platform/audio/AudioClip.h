#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;

// A sound held in memory as interleaved signed 16-bit PCM. Clips are shared: a voice that plays a clip
// keeps it alive until the voice is reused, so a table may drop a clip while it still rings.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip from the bytes of a WAV file (16-bit PCM, 8-bit PCM or 32-bit float), or none.
    static std::shared_ptr<AudioClip> FromWav(const std::string& name,
                                              const std::vector<unsigned char>& bytes);
    // A clip from a WAV asset under content/ ("Sound/sfx_button.wav"), named after the file; none if missing.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int frameCount() const { return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0; }
    float length() const;
    const std::vector<int16_t>& samples() const { return samples_; }

    // The mixer's chunk for this clip in the open device's format; made on first use (and again after the
    // device was reopened), none without a device.
    Mix_Chunk* Chunk() const;

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int frequency_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable int chunkGeneration_ = 0;
    mutable std::vector<uint8_t> converted_;
};
