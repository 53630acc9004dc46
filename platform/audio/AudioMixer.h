#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioRecorder;

struct AudioSettings {
    int frequency = 44100;
    // Frames per mixer buffer; small, since a press must be heard at once.
    int bufferFrames = 256;
    int effectVoices = 64;
    // With no display or sound card the same mixer runs on SDL's dummy driver, which pulls buffers at the
    // device rate without making a sound.
    bool headless = false;
};

// The one mixer of the program: the pool of one-shot voices shared by every effect source, the dedicated
// channels of music sources, the recording sink and taps on the mixed output. The voices are summed with
// a limiter, so however many sound at once the output never clips. Without an audio device
// everything still works and is silent: voices are tracked by clip length and the recorder still records.
class AudioMixer {
public:
    // Opens the device; returns whether one opened. Calling it again reopens with the new settings.
    static bool Open(const AudioSettings& settings);
    static void Close();
    static bool IsDeviceOpen();
    // Counts device openings; clips rebuild their mixer chunks when it changes.
    static int Generation();
    static int Frequency();
    static int EffectVoiceCount();
    // Frames per buffer the device asked for, as last seen by the output tap (0 before the first buffer).
    static int ObservedBufferFrames();
    static int RequestedBufferFrames();

    // Starts a one-shot on a free voice, or on the voice that started longest ago when all are busy. Returns
    // the voice's serial (ascending from 1), or 0 when nothing played (no clip).
    static uint64_t PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume);
    static bool IsVoicePlaying(uint64_t serial);
    // Serials of the one-shots still sounding, oldest first.
    static std::vector<uint64_t> PlayingVoices();
    static void StopAllVoices();
    // One-shots that have ended let go of their clips (a voice otherwise keeps its last clip's samples
    // until it is reused).
    static void ForgetFinishedVoices();

    // Dedicated channels for music sources: -1 without a device.
    static int AcquireMusicChannel();
    static void ReleaseMusicChannel(int channel);
    // Playback on an acquired music channel; all do nothing without a device.
    static bool PlayOnChannel(int channel, const std::shared_ptr<const AudioClip>& clip, float volume,
                              bool loop);
    static void HaltChannel(int channel);
    static void PauseChannel(int channel, bool paused);
    static void SetChannelVolume(int channel, float volume);
    // Sounding, or paused before its end.
    static bool IsChannelPlaying(int channel);

    // The recording sink sees every clip start; none to stop recording. The recorder must outlive its use.
    static void SetRecorder(AudioRecorder* recorder);
    static AudioRecorder* Recorder();

    // Taps on the mixed output (interleaved 16-bit, device channels), called on the audio thread right after
    // each buffer is mixed. Keep them short; they must not call back into the mixer.
    // An offline render: while on, the device plays silence and the voices advance only through
    // RenderOffline, which mixes the next `frames` frames (interleaved, DeviceChannels() channels) as the
    // device would have, as fast as the machine allows. False without a device or outside offline mode.
    static void SetOfflineRender(bool offline);
    static bool RenderOffline(int16_t* out, int frames);
    static int DeviceChannels();

    using OutputTap = std::function<void(const int16_t* samples, int frames, int channels)>;
    static int AddOutputTap(OutputTap tap);
    static void RemoveOutputTap(int id);
};
