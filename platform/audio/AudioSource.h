#pragma once
#include <cstdint>
#include <memory>

class AudioClip;

// A player of sounds. One-shots overlap freely on the mixer's shared voices (an effect source); the
// source's own clip plays on a channel of its own, looping by default (a music source).
class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Plays the clip once over whatever is sounding; none plays nothing. Returns the voice serial or 0.
    uint64_t PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.f);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the current one, as a player would expect from a new track.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the source's clip from its beginning; nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

private:
    bool EnsureChannel();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.f;
    bool loop_ = true;
    bool playing_ = false;
    bool paused_ = false;
    int channel_ = -1;
    int channelGeneration_ = 0;
};
