/*
 * Keeps the effect clips findable by name: the template gathers interface sounds and piano notes
 * into one list, and Awake turns that list into the map that GetSFX searches.
 */
#include "audio/SFXList.h"

#include "audio/ClipLibrary.h"
#include "platform/audio/AudioClip.h"

void SFXList::Awake() {
    BuildTable();
}

void SFXList::BuildTable() {
    dicSFXList.clear();
    duplicateClipNames.clear();
    for (const auto& clip : listSFXClip) {
        if (!clip) continue;
        if (!dicSFXList.emplace(clip->name(), clip).second) duplicateClipNames.push_back(clip->name());
    }
}

std::shared_ptr<AudioClip> SFXList::GetSFX(const std::string& type) const {
    const auto it = dicSFXList.find(type);
    return it == dicSFXList.end() ? nullptr : it->second;
}

GameObject* SFXListTemplate(GameObject* parent) {
    GameObject* object = GameObject::Create("SFXList", parent);
    // The clips are set before the component is added, so they are in the list when it builds its map.
    std::vector<std::shared_ptr<AudioClip>> clips = ClipLibrary::InterfaceSounds();
    const auto& notes = ClipLibrary::PianoNotes();
    clips.insert(clips.end(), notes.begin(), notes.end());
    // Awake waits while the object is inactive. Activating it only after listSFXClip is filled
    // matters, as the map would otherwise be built from an empty list.
    object->SetActive(false);
    SFXList* list = object->AddComponent<SFXList>();
    list->listSFXClip = std::move(clips);
    object->SetActive(true);
    return object;
}
