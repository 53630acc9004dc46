/*
 * Tracks which clip sounds on which voice and feeds the mixed result to SDL's audio callback. One
 * static MixerState serves the whole program, and a VoiceBus inside it does the summing. Effect
 * voices take the bus indices from 0 up and music channels follow them, so index arithmetic tells
 * the two apart. SDL calls MixVoices to fill a buffer and then PostMix to pass it to the taps,
 * both on the audio thread. The other functions change the bookkeeping and start or halt voices on
 * the bus. Without a device the bus is left alone and wall-clock end times stand in for playback.
 */
#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/VoiceBus.h"

namespace {
using Clock = std::chrono::steady_clock;

// An entry with no clip is free. Serial 0 means it has not been used since it was last reset, as
// real serials start at 1.
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    uint64_t serial = 0;
    Clock::time_point end;  // when it stops by itself; used only without a device
};

struct MixerState {
    AudioSettings settings;
    bool sdlAudio = false;
    bool deviceOpen = false;
    // Goes up when a device opens and again when it closes, so a channel number stored with an
    // older value is known to be stale.
    int generation = 0;
    int frequency = 44100;
    int deviceChannels = 2;
    // Open and Close leave this alone, so a serial from before a reopen cannot come back for a
    // newer sound.
    uint64_t nextSerial = 1;
    std::vector<Voice> voices = std::vector<Voice>(64);
    std::vector<bool> musicChannels;  // channels above the effect voices, true when taken
    // Every voice, effect and music alike, is summed here rather than by SDL_mixer, which clamps each
    // voice into the mix as it adds it: only the whole sum can be kept under full scale.
    VoiceBus bus;
    AudioRecorder* recorder = nullptr;

    // Guards taps and nextTap. PostMix holds it while the taps run, so a tap that adds or removes
    // a tap would lock the same mutex twice.
    std::mutex tapMutex;
    std::map<int, AudioMixer::OutputTap> taps;
    int nextTap = 1;
    std::atomic<int> observedBufferFrames{0};
    std::atomic<bool> offline{false};
};

MixerState& State() {
    static MixerState state;
    return state;
}

// len counts bytes, and a 16-bit sample takes two: 1024 bytes in stereo are 1024 / (2 * 2) = 256
// frames.
void PostMix(void*, Uint8* stream, int len) {
    MixerState& s = State();
    const int frames = len / (2 * s.deviceChannels);
    s.observedBufferFrames.store(frames, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(s.tapMutex);
    for (auto& [id, tap] : s.taps) tap(reinterpret_cast<const int16_t*>(stream), frames, s.deviceChannels);
}

void MixVoices(void*, Uint8* stream, int len) {
    MixerState& s = State();
    // While an offline render takes the voices, the device plays silence and leaves them alone.
    if (s.offline.load(std::memory_order_acquire)) {
        std::memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    s.bus.Mix(reinterpret_cast<int16_t*>(stream), len / (2 * s.deviceChannels));
}

// With a device the bus decides whether the sound is over; without one, the end time set by
// PlayOneShot does.
bool VoiceBusy(const MixerState& s, int index) {
    const Voice& v = s.voices[index];
    if (!v.clip) return false;
    if (s.deviceOpen) return s.bus.IsPlaying(index);
    return Clock::now() < v.end;
}

// The test is written so that NaN fails it and becomes 0, where a plain min and max could let it
// through.
float ClampVolume(float volume) {
    return volume > 0.f ? std::min(volume, 1.f) : 0.f;
}

// Starts a clip on a voice of the bus in the device's format; false when the clip has no samples.
bool StartOnBus(MixerState& s, int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                bool loop) {
    // The chunk may have to be made here, on the caller's thread. Without one the voice is halted,
    // or the sound it played before would go on under the new clip's entry.
    Mix_Chunk* chunk = clip ? clip->Chunk() : nullptr;
    if (!chunk) {
        s.bus.Halt(voice);
        return false;
    }
    // alen is in bytes: 176400 of them in stereo are 44100 frames. Hold() travels with the raw
    // pointer because the bus reads the chunk's memory after this call returns.
    const int64_t frames = chunk->alen / (2 * s.deviceChannels);
    s.bus.Start(voice, clip->Hold(), reinterpret_cast<const int16_t*>(chunk->abuf), frames,
                ClampVolume(volume), loop);
    return true;
}
}  // namespace

bool AudioMixer::Open(const AudioSettings& settings) {
    Close();
    MixerState& s = State();
    s.settings = settings;
    // PlayOneShot falls back on voice 0 when none is free, so the pool must have at least one
    // entry.
    s.settings.effectVoices = std::max(1, settings.effectVoices);
    s.voices.assign(s.settings.effectVoices, Voice{});
    s.musicChannels.clear();
    s.frequency = settings.frequency;
    s.observedBufferFrames = 0;

    // The last argument 0 keeps a driver already set in the environment.
    if (settings.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The voices are set up by now, so after a failed open one-shots are still tracked by time.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    s.sdlAudio = true;
    // No format changes allowed: SDL converts if the hardware differs, so clips can be handed to the mixer
    // as they are and the buffer stays as small as asked.
    if (Mix_OpenAudioDevice(settings.frequency, AUDIO_S16SYS, 2, settings.bufferFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudio = false;
        return false;
    }
    // Later byte and frame sums use what the device reports here, not what was asked for.
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    s.frequency = freq;
    s.deviceChannels = channels;
    Mix_AllocateChannels(0);
    // The bus and deviceChannels must be ready before the hooks go in, since the audio thread can
    // call them at once.
    s.bus.Configure(s.settings.effectVoices, channels, freq);
    // The hook runs first in each buffer and the mixer adds nothing after it, having no channels.
    Mix_HookMusic(MixVoices, nullptr);
    Mix_SetPostMix(PostMix, nullptr);
    s.deviceOpen = true;
    ++s.generation;
    return true;
}

void AudioMixer::Close() {
    MixerState& s = State();
    s.offline = false;
    if (s.deviceOpen) {
        // The hooks come off first, so the audio thread is out of the bus before its voices are
        // halted and the device goes.
        Mix_HookMusic(nullptr, nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        s.bus.HaltAll();
        Mix_CloseAudio();
        s.deviceOpen = false;
        ++s.generation;
    }
    // Kept apart from deviceOpen so that each successful SDL_InitSubSystem is matched by one quit.
    if (s.sdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudio = false;
    }
    for (auto& v : s.voices) v = Voice{};
    std::fill(s.musicChannels.begin(), s.musicChannels.end(), false);
}

bool AudioMixer::IsDeviceOpen() {
    return State().deviceOpen;
}
int AudioMixer::Generation() {
    return State().generation;
}
int AudioMixer::Frequency() {
    return State().frequency;
}
int AudioMixer::EffectVoiceCount() {
    return static_cast<int>(State().voices.size());
}
int AudioMixer::ObservedBufferFrames() {
    return State().observedBufferFrames.load();
}
int AudioMixer::RequestedBufferFrames() {
    return State().settings.bufferFrames;
}

// The recorder is told before a voice is chosen and gets the volume as passed in, not clamped.
uint64_t AudioMixer::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return 0;
    MixerState& s = State();
    if (s.recorder) s.recorder->Record(clip->name(), volume, false);

    // A free voice if there is one; otherwise the oldest gives way, never the new sound.
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(s.voices.size()); ++i) {
        if (!VoiceBusy(s, i)) {
            chosen = i;
            break;
        }
    }
    // Serials rise with each start, so the lowest is the oldest: with 7, 5 and 9 on three voices,
    // the second gives way.
    if (chosen < 0) {
        chosen = 0;
        for (int i = 1; i < static_cast<int>(s.voices.size()); ++i)
            if (s.voices[i].serial < s.voices[chosen].serial) chosen = i;
    }

    Voice& v = s.voices[chosen];
    v.clip = clip;
    v.serial = s.nextSerial++;
    // length() is in seconds, so a clip of 1.5 s ends 1,500,000 microseconds from now.
    v.end = Clock::now() + std::chrono::microseconds(static_cast<int64_t>(clip->length() * 1e6));
    if (s.deviceOpen) StartOnBus(s, chosen, clip, volume, false);
    return v.serial;
}

// Reusing a voice overwrites its serial, so a sound that was pushed out is not found and counts as
// over.
bool AudioMixer::IsVoicePlaying(uint64_t serial) {
    const MixerState& s = State();
    for (int i = 0; i < static_cast<int>(s.voices.size()); ++i)
        if (s.voices[i].serial == serial) return VoiceBusy(s, i);
    return false;
}

std::vector<uint64_t> AudioMixer::PlayingVoices() {
    const MixerState& s = State();
    std::vector<uint64_t> serials;
    for (int i = 0; i < static_cast<int>(s.voices.size()); ++i)
        if (VoiceBusy(s, i)) serials.push_back(s.voices[i].serial);
    // Voices are reused in whatever order they fall free, so index order says nothing about age.
    std::sort(serials.begin(), serials.end());
    return serials;
}

// Covers the effect voices alone; music channels lie above them and play on.
void AudioMixer::StopAllVoices() {
    MixerState& s = State();
    for (int i = 0; i < static_cast<int>(s.voices.size()); ++i) {
        if (s.deviceOpen) s.bus.Halt(i);
        s.voices[i] = Voice{};
    }
}

// The serial stays behind, and VoiceBusy answers false for an entry without a clip, so
// IsVoicePlaying remains right.
void AudioMixer::ForgetFinishedVoices() {
    MixerState& s = State();
    for (int i = 0; i < static_cast<int>(s.voices.size()); ++i) {
        if (!s.voices[i].clip || VoiceBusy(s, i)) continue;
        if (s.deviceOpen) s.bus.Halt(i);
        s.voices[i].clip.reset();
    }
}

// Takes the lowest released channel before adding one. With 64 effect voices and two music
// channels taken, the bus grows to 67 voices and the caller gets 66.
int AudioMixer::AcquireMusicChannel() {
    MixerState& s = State();
    if (!s.deviceOpen) return -1;
    const int base = static_cast<int>(s.voices.size());
    for (int i = 0; i < static_cast<int>(s.musicChannels.size()); ++i) {
        if (!s.musicChannels[i]) {
            s.musicChannels[i] = true;
            return base + i;
        }
    }
    s.musicChannels.push_back(true);
    s.bus.Grow(base + static_cast<int>(s.musicChannels.size()));
    return base + static_cast<int>(s.musicChannels.size()) - 1;
}

// A number outside the music range is ignored, but one from before a reopen may now belong to
// another owner, so callers compare Generation() first.
void AudioMixer::ReleaseMusicChannel(int channel) {
    MixerState& s = State();
    const int index = channel - static_cast<int>(s.voices.size());
    if (index < 0 || index >= static_cast<int>(s.musicChannels.size())) return;
    if (s.deviceOpen) s.bus.Halt(channel);
    s.musicChannels[index] = false;
}

// Does not tell the recorder; AudioSource::Play does that itself, even when there is no channel to
// play on.
bool AudioMixer::PlayOnChannel(int channel, const std::shared_ptr<const AudioClip>& clip, float volume,
                               bool loop) {
    MixerState& s = State();
    return s.deviceOpen && StartOnBus(s, channel, clip, volume, loop);
}

void AudioMixer::HaltChannel(int channel) {
    if (State().deviceOpen) State().bus.Halt(channel);
}

void AudioMixer::PauseChannel(int channel, bool paused) {
    if (State().deviceOpen) State().bus.SetPaused(channel, paused);
}

void AudioMixer::SetChannelVolume(int channel, float volume) {
    if (State().deviceOpen) State().bus.SetVolume(channel, ClampVolume(volume));
}

bool AudioMixer::IsChannelPlaying(int channel) {
    return State().deviceOpen && State().bus.IsPlaying(channel);
}

void AudioMixer::SetRecorder(AudioRecorder* recorder) {
    State().recorder = recorder;
}
AudioRecorder* AudioMixer::Recorder() {
    return State().recorder;
}

int AudioMixer::AddOutputTap(OutputTap tap) {
    MixerState& s = State();
    std::lock_guard<std::mutex> lock(s.tapMutex);
    const int id = s.nextTap++;
    s.taps.emplace(id, std::move(tap));
    return id;
}

// Waits for a PostMix in progress, so once this returns the tap is not running and will not be
// called again.
void AudioMixer::RemoveOutputTap(int id) {
    MixerState& s = State();
    std::lock_guard<std::mutex> lock(s.tapMutex);
    s.taps.erase(id);
}

void AudioMixer::SetOfflineRender(bool offline) {
    MixerState& s = State();
    s.offline.store(offline, std::memory_order_release);
    // Each side starts from silence: no sound of the other leaks through the limiter's delay.
    s.bus.ResetLimiter();
}

int AudioMixer::DeviceChannels() {
    return State().deviceChannels;
}

// out needs room for frames * DeviceChannels() samples. The taps do not see these frames; they
// still get the device's silent buffers.
bool AudioMixer::RenderOffline(int16_t* out, int frames) {
    MixerState& s = State();
    if (!s.deviceOpen || !s.offline.load()) return false;
    s.bus.Mix(out, frames);
    return true;
}
