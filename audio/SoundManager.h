#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/MonoSingleton.h"

class AudioClip;
class AudioSource;
class MusicList;
class SFXList;

// The game's one player of short sounds (interface sounds and every piano note) and of background music.
class SoundManager : public MonoSingleton<SoundManager> {
public:
    // Level of the effect source.
    static constexpr float kEffectVolume = 0.5f;

    SoundManager();
    ~SoundManager() override;

    // The background music source: one clip at a time, looping.
    std::unique_ptr<AudioSource> AS_Music;
    // The effect source: one-shots, any number overlapping.
    std::unique_ptr<AudioSource> AS_SFX;
    // Builders of the two clip tables, made as children of the manager when it is created.
    std::function<GameObject*(GameObject* parent)> SFXListTemplate;
    std::function<GameObject*(GameObject* parent)> MusicListTemplate;

    void Awake() override;

    // Plays the clip stored under the key once over whatever sounds; a key without a clip plays nothing.
    void PlaySFX(const std::string& key);
    void PlaySFX(const std::shared_ptr<const AudioClip>& clip);
    // Makes the music stored under the key the music clip and starts it; an unknown key changes nothing.
    void PlayMusic(const std::string& key);
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip);
    void PauseMusic();
    void ResumeMusic();
    void RemoveMusic();

    SFXList* sfxList() const { return sfxList_.get(); }
    MusicList* musicList() const { return musicList_.get(); }

private:
    Ref<SFXList> sfxList_;
    Ref<MusicList> musicList_;
};
