/*
 * One-shots go straight to the mixer's shared voices, while the source's own clip runs on a music
 * channel taken at the first Play and held until destruction. That channel number is valid only
 * while the stored generation matches the mixer's; after a reopen the next Play takes a new one.
 * The playing and paused flags are kept here, so they work without a device too.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"

namespace {
int ToMixVolume(float volume) {
    if (!(volume > 0.f)) return 0;
    return std::min(MIX_MAX_VOLUME, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}
}  // namespace

AudioSource::~AudioSource() {
    // After a reopen the same number may belong to another source, so a stale channel is not
    // released.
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
        Mix_Volume(channel_, ToMixVolume(volume_));
}

// Without a device this stores -1, so each later Play tries again.
bool AudioSource::EnsureChannel() {
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation()) return true;
    channel_ = AudioMixer::AcquireMusicChannel();
    channelGeneration_ = AudioMixer::Generation();
    return channel_ >= 0;
}

void AudioSource::Play() {
    if (!clip_) return;
    Stop();
    playing_ = true;
    paused_ = false;
    // Comes before the channel is sought, so a start is recorded even when no sound can come out.
    if (AudioRecorder* recorder = AudioMixer::Recorder()) recorder->Record(clip_->name(), volume_, true);
    if (!EnsureChannel()) return;
    if (Mix_Chunk* chunk = clip_->Chunk()) {
        Mix_Volume(channel_, ToMixVolume(volume_));
        Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0);
    }
}

void AudioSource::Stop() {
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation()) Mix_HaltChannel(channel_);
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation()) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (channel_ >= 0 && channelGeneration_ == AudioMixer::Generation()) Mix_Resume(channel_);
}

// While looping, or without a valid channel, a started clip counts as playing until Stop or Pause.
bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    // A clip that does not loop ends by itself; only the device knows when.
    if (!loop_ && channel_ >= 0 && channelGeneration_ == AudioMixer::Generation())
        return Mix_Playing(channel_) != 0;
    return true;
}
