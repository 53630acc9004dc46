#pragma once
#include "platform/core/Sequence.h"
#include "ui/SceneClass.h"

// Controller of the title scene: waits for the age gate, then goes to the lobby 3 s later.
class SceneTitle : public SceneClass {
public:
    SceneTitle() : SceneClass(SceneType::Title) {}
    void Start() override;
    void SetUILayer() override { HideDisplays(); }

private:
    Sequence TitleSequence();
};
