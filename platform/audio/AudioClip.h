#pragma once
#include <cstdint>
#include <functional>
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
    // A clip whose samples are read by `load` when first needed (played, or asked for); `frames` is
    // its length until then. A load that fails leaves the clip silent.
    using Loader = std::function<std::vector<int16_t>()>;
    AudioClip(std::string name, int channels, int frequency, int frames, Loader load);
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
    int frameCount() const;
    float length() const;
    const std::vector<int16_t>& samples() const;
    // Whether the samples are in memory (always, but for a clip made with a loader before first use).
    bool loaded() const { return !load_; }

    // The mixer's chunk for this clip in the open device's format; made on first use (and again after the
    // device was reopened), none without a device.
    Mix_Chunk* Chunk() const;

private:
    void Load() const;

    std::string name_;
    mutable std::vector<int16_t> samples_;
    int channels_;
    int frequency_;
    int frames_ = 0;  // until loaded
    mutable Loader load_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable int chunkGeneration_ = 0;
    mutable std::vector<uint8_t> converted_;
};
