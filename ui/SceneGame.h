#pragma once
#include "platform/core/MulticastEvent.h"
#include "ui/SceneClass.h"

// Controller of the game scene.
class SceneGame : public SceneClass {
public:
    // The back key reached the game scene (no popup or advert took it); the session pauses or leaves.
    static inline MulticastEvent<> escapePressed;

    SceneGame() : SceneClass(SceneType::Game) {}
    void SetUILayer() override { HideDisplays(); }
    void OnSceneShow() override;
    void OnPressEscapeButton() override { escapePressed.Invoke(); }
};
