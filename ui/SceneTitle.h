#pragma once
#include <functional>

#include "platform/core/Sequence.h"
#include "ui/SceneClass.h"

// Controller of the title scene: waits for the age gate, then goes to the lobby 3 s later.
class SceneTitle : public SceneClass {
public:
    SceneTitle() : SceneClass(SceneType::Title) {}
    void Start() override;
    void SetUILayer() override { HideDisplays(); }
    void OnSceneShow() override;
    // Whether the age gate has been answered; the title waits for it before the lobby loads. Given
    // by the scene's builder, which places the gate (it sits above the scenes); none: no wait.
    std::function<bool()> ageGateComplete;

private:
    Sequence TitleSequence();
};
