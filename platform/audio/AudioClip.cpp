/*
 * Holds a sound's 16-bit samples and prepares them for SDL_mixer. A clip is built either with its
 * samples or with a loader that runs on first need and can run again after Unload. Chunk converts
 * the samples to the open device's format and caches the result until the mixer's generation
 * changes. Samples, converted bytes and chunk live together in one shared Pcm, because the chunk
 * only points into those buffers.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavFile.h"
#include "platform/storage/Resources.h"

// The samples and what the mixer made of them, shared with the voices that play them.
struct AudioClip::Pcm {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
    int chunkGeneration = 0;
    std::vector<uint8_t> converted;
    // Runs before the vectors are destroyed, so the chunk goes while its memory is still valid. A
    // chunk from Mix_QuickLoad_RAW does not own its samples, so only the chunk itself is freed.
    ~Pcm() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), pcm_(std::make_shared<Pcm>()) {
    pcm_->samples = std::move(samples);
}

AudioClip::AudioClip(std::string name, int channels, int frequency, int frames, Loader load)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames),
      load_(std::move(load)) {}

AudioClip::~AudioClip() = default;

// Without a loader it still creates an empty Pcm, so pcm_ is never null afterwards.
void AudioClip::Load() const {
    if (pcm_) return;
    auto pcm = std::make_shared<Pcm>();
    if (load_) pcm->samples = load_();
    pcm_ = std::move(pcm);
}

// Refused for a clip without a loader, since its samples could not be brought back. Only this
// clip's share is dropped; another holder of the Pcm keeps it alive.
bool AudioClip::Unload() const {
    if (!load_) return false;
    pcm_.reset();
    return true;
}

const std::vector<int16_t>& AudioClip::samples() const {
    Load();
    return pcm_->samples;
}

// Before loading, answers with the count given at construction, so asking for the length does not
// load the sound. Afterwards 8820 stereo samples make 4410 frames, or 0.1 seconds at 44100 Hz.
int AudioClip::frameCount() const {
    if (!pcm_) return frames_;
    return channels_ > 0 ? static_cast<int>(pcm_->samples.size()) / channels_ : 0;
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
    Pcm& pcm = *pcm_;
    if (pcm.samples.empty()) return nullptr;
    // A chunk is valid only for the mixer generation it was made for; after a change it is freed
    // and built anew from the samples.
    if (pcm.chunk && pcm.chunkGeneration == AudioMixer::Generation()) return pcm.chunk;
    if (pcm.chunk) {
        Mix_FreeChunk(pcm.chunk);
        pcm.chunk = nullptr;
    }
    pcm.converted.clear();

    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    const auto bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
    if (format == AUDIO_S16SYS && channels == channels_ && freq == frequency_) {
        // The chunk reads the clip's own samples; it does not own them.
        pcm.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.samples.data()), static_cast<Uint32>(bytes));
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels_), frequency_, format,
                              static_cast<Uint8>(channels), freq) < 0)
            return nullptr;
        // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult
        // times the source, not just the final one.
        pcm.converted.resize(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(pcm.converted.data(), pcm.samples.data(), static_cast<size_t>(bytes));
        cvt.buf = pcm.converted.data();
        cvt.len = bytes;
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
        // Trimmed to the bytes really produced. This must come before the chunk is made, as the
        // chunk keeps a pointer into the vector.
        pcm.converted.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes));
        pcm.chunk = Mix_QuickLoad_RAW(pcm.converted.data(), static_cast<Uint32>(pcm.converted.size()));
    }
    pcm.chunkGeneration = AudioMixer::Generation();
    return pcm.chunk;
}
