#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MonoSingleton.h"

class AudioClip;

// The effect clip table: interface sounds and piano notes by name.
class SFXList : public MonoSingleton<SFXList> {
public:
    // The clips, as the table's template sets them.
    std::vector<std::shared_ptr<AudioClip>> listSFXClip;
    // Built from listSFXClip when the table is created.
    std::map<std::string, std::shared_ptr<AudioClip>> dicSFXList;
    // Names that appeared more than once when the map was built; the first clip of each name is kept.
    std::vector<std::string> duplicateClipNames;

    void Awake() override;
    // The clip stored under that name, or none.
    std::shared_ptr<AudioClip> GetSFX(const std::string& type) const;
    // Builds dicSFXList from listSFXClip.
    void BuildTable();
};

// The default template: a table object under `parent` holding the shipped interface sounds and the piano
// notes, with its map built.
GameObject* SFXListTemplate(GameObject* parent);
