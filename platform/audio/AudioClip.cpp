#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavFile.h"
#include "platform/storage/Resources.h"

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

AudioClip::AudioClip(std::string name, int channels, int frequency, int frames, Loader load)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames),
      load_(std::move(load)) {}

void AudioClip::Load() const {
    if (!load_) return;
    const Loader load = std::move(load_);
    load_ = nullptr;
    samples_ = load();
}

const std::vector<int16_t>& AudioClip::samples() const {
    Load();
    return samples_;
}

int AudioClip::frameCount() const {
    if (load_) return frames_;
    return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0;
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(frameCount()) / static_cast<float>(frequency_) : 0.f;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name,
                                              const std::vector<unsigned char>& bytes) {
    std::optional<PcmData> pcm = WavFile::Decode(bytes);
    if (!pcm) return nullptr;
    return std::make_shared<AudioClip>(name, std::move(pcm->samples), pcm->channels, pcm->frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
    const auto bytes = Resources::LoadBytes(path);
    if (!bytes) return nullptr;
    return FromWav(std::filesystem::path(path).stem().string(), *bytes);
}

Mix_Chunk* AudioClip::Chunk() const {
    if (!AudioMixer::IsDeviceOpen()) return nullptr;
    Load();
    if (samples_.empty()) return nullptr;
    if (chunk_ && chunkGeneration_ == AudioMixer::Generation()) return chunk_;
    if (chunk_) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    converted_.clear();

    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    const auto bytes = static_cast<int>(samples_.size() * sizeof(int16_t));
    if (format == AUDIO_S16SYS && channels == channels_ && freq == frequency_) {
        // The chunk reads the clip's own samples; it does not own them.
        chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples_.data())),
                                   static_cast<Uint32>(bytes));
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels_), frequency_, format,
                              static_cast<Uint8>(channels), freq) < 0)
            return nullptr;
        converted_.resize(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(converted_.data(), samples_.data(), static_cast<size_t>(bytes));
        cvt.buf = converted_.data();
        cvt.len = bytes;
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
        converted_.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes));
        chunk_ = Mix_QuickLoad_RAW(converted_.data(), static_cast<Uint32>(converted_.size()));
    }
    chunkGeneration_ = AudioMixer::Generation();
    return chunk_;
}
