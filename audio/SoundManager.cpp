#include "audio/SoundManager.h"

#include "audio/MusicList.h"
#include "audio/SFXList.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

SoundManager::SoundManager()
    : AS_Music(std::make_unique<AudioSource>()),
      AS_SFX(std::make_unique<AudioSource>()),
      SFXListTemplate(::SFXListTemplate),
      MusicListTemplate(::MusicListTemplate) {
    AS_Music->SetLoop(true);
    // A forte note peaks at -6 dBFS; chords and ringing notes add up, and the mixer clips their sum. Half
    // level leaves room for about four notes at their peaks at once, which dense passages reach.
    AS_SFX->SetVolume(kEffectVolume);
}

SoundManager::~SoundManager() = default;

void SoundManager::Awake() {
    if (SFXListTemplate)
        if (GameObject* table = SFXListTemplate(gameObject())) sfxList_ = table->GetComponent<SFXList>();
    if (MusicListTemplate)
        if (GameObject* table = MusicListTemplate(gameObject()))
            musicList_ = table->GetComponent<MusicList>();
}

void SoundManager::PlaySFX(const std::string& key) {
    if (SFXList* list = sfxList_.get())
        if (auto clip = list->GetSFX(key)) AS_SFX->PlayOneShot(clip);
}

void SoundManager::PlaySFX(const std::shared_ptr<const AudioClip>& clip) {
    AS_SFX->PlayOneShot(clip);
}

void SoundManager::PlayMusic(const std::string& key) {
    if (MusicList* list = musicList_.get())
        if (auto clip = list->GetMusic(key)) PlayMusic(clip);
}

void SoundManager::PlayMusic(const std::shared_ptr<const AudioClip>& clip) {
    AS_Music->SetClip(clip);
    AS_Music->Play();
}

void SoundManager::PauseMusic() {
    AS_Music->Pause();
}
void SoundManager::ResumeMusic() {
    AS_Music->UnPause();
}

void SoundManager::RemoveMusic() {
    AS_Music->Stop();
    AS_Music->SetClip(nullptr);
}
