#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MonoSingleton.h"

class AudioClip;

// The music clip table by name.
class MusicList : public MonoSingleton<MusicList> {
public:
    std::vector<std::shared_ptr<AudioClip>> listMusicClip;
    std::map<std::string, std::shared_ptr<AudioClip>> dicMusicList;
    // Names that appeared more than once when the map was built; the first clip of each name is kept.
    std::vector<std::string> duplicateClipNames;

    void Awake() override;
    std::shared_ptr<AudioClip> GetMusic(const std::string& type) const;
    void BuildTable();
};

// The default template: an empty table under `parent` (the game ships no music of its own; every song is
// played from its notes).
GameObject* MusicListTemplate(GameObject* parent);
