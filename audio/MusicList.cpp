/*
 * Indexes the listed music clips by name as the component awakes; GetMusic then finds a clip in
 * that map, or gives null.
 */
#include "audio/MusicList.h"

#include "platform/audio/AudioClip.h"

void MusicList::Awake() {
    BuildTable();
}

void MusicList::BuildTable() {
    dicMusicList.clear();
    duplicateClipNames.clear();
    for (const auto& clip : listMusicClip) {
        if (!clip) continue;
        // emplace leaves an existing entry alone, so a later clip of the same name is only noted
        // here.
        if (!dicMusicList.emplace(clip->name(), clip).second) duplicateClipNames.push_back(clip->name());
    }
}

std::shared_ptr<AudioClip> MusicList::GetMusic(const std::string& type) const {
    const auto it = dicMusicList.find(type);
    return it == dicMusicList.end() ? nullptr : it->second;
}

GameObject* MusicListTemplate(GameObject* parent) {
    GameObject* object = GameObject::Create("MusicList", parent);
    object->AddComponent<MusicList>();
    return object;
}
