/*
 * Plays one-shots through the mixer's shared voices and one clip of its own on a music channel.
 * The channel is acquired at the first Play and kept until destruction. Its number is valid only
 * while the mixer's generation equals the stored one, so each use compares them first.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"

AudioSource::~AudioSource() {
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation())
        AudioMixer::ReleaseMusicChannel(channel_);
}

uint64_t AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    return AudioMixer::PlayOneShot(clip, volume_ * volumeScale);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation())
        AudioMixer::SetChannelVolume(channel_, volume_);
}

// After a reopen the old number is dropped without being released, since it could now name another
// source's channel.
bool AudioSource::EnsureChannel() {
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation()) return true;
    channel_ = AudioMixer::AcquireMusicChannel();
    channelGeneration_ = AudioMixer::Generation();
    return channel_ >= 0;
}

// The start is recorded and playing_ set before a channel is sought, so both hold without a device
// too.
void AudioSource::Play() {
    if (!clip_) return;
    Stop();
    playing_ = true;
    paused_ = false;
    if (AudioRecorder* recorder = AudioMixer::Recorder()) recorder->Record(clip_->name(), volume_, true);
    if (!EnsureChannel()) return;
    AudioMixer::PlayOnChannel(channel_, clip_, volume_, loop_);
}

// Halts the sound but keeps the channel for the next Play.
void AudioSource::Stop() {
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation()) AudioMixer::HaltChannel(channel_);
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation())
        AudioMixer::PauseChannel(channel_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation())
        AudioMixer::PauseChannel(channel_, false);
}

// Without a valid channel nothing reports the end, so even a clip that does not loop counts as
// playing until Stop.
bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    // A clip that does not loop ends by itself; only the device knows when.
    if (!loop_ && channel_ >= 0 && channelGeneration_ == AudioMixer::Generation())
        return AudioMixer::IsChannelPlaying(channel_);
    return true;
}
