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
    // Whether the age gate has been answered; the title waits for it before the lobby loads. Set at
    // start-up by the program (the gate sits above the scenes); unset means nothing to wait for.
    static inline std::function<bool()> ageGateComplete;

private:
    Sequence TitleSequence();
};
