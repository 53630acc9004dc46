#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;

// A sound held in memory as interleaved signed 16-bit PCM. Clips are shared: a voice that plays a clip
// keeps its samples alive until the voice is reused, so a table may drop a clip, or a clip its samples,
// while it still rings.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
    // A clip whose samples are read by `load` when first needed (played, asked for or loaded ahead);
    // `frames` is its length until then. A load that fails leaves the clip silent. Such a clip can let
    // its samples go and read them again when next needed.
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
    // Whether the samples are in memory (always, but for a clip made with a loader that has not read
    // them or has let them go).
    bool loaded() const { return pcm_ != nullptr; }
    // Reads the samples now, so the first play does not wait for them.
    void Load() const;
    // A clip made with a loader lets its samples go (voices still sounding keep theirs); false for a
    // clip that cannot read them again.
    bool Unload() const;

    // The mixer's chunk for this clip in the open device's format; made on first use (and again after the
    // device was reopened), none without a device.
    Mix_Chunk* Chunk() const;
    // Keeps the samples, and the chunk made from them, alive for a voice that reads them.
    std::shared_ptr<const void> Hold() const { return pcm_; }

private:
    struct Pcm;

    std::string name_;
    int channels_;
    int frequency_;
    int frames_ = 0;  // while not loaded
    Loader load_;
    mutable std::shared_ptr<Pcm> pcm_;
};
