#pragma once
#include "platform/core/Component.h"
#include "ui/SceneType.h"

// Base of the one controller each scene holds. It registers itself with the scene manager when
// created, reacts to the hooks the manager calls around a switch, and routes the back key.
class SceneClass : public Component {
public:
    explicit SceneClass(SceneType type) : sceneType(type) {}

    SceneType sceneType = SceneType::None;

    void Awake() final;
    virtual void OnSceneHide() {}
    virtual void OnSceneLoadComplete() {}
    virtual void SetUILayer() {}
    virtual void OnPressEscapeButton() {}
    virtual void OnSceneShow() { SetUILayer(); }
    // The placements scenes choose between: both displays beneath the popups, or both hidden.
    static void ShowDisplays();
    static void HideDisplays();
    void Update() override { HandleBackKey(); }

protected:
    // The back key closes the topmost popup that allows it; with no popup open it goes to the scene.
    // Enter or Space presses the topmost popup's main button.
    void HandleBackKey();
};
