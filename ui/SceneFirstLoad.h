#pragma once
#include "ui/SceneClass.h"

// Controller of the first-load scene: moves on to the title at once.
class SceneFirstLoad : public SceneClass {
public:
    SceneFirstLoad() : SceneClass(SceneType::FirstLoadScene) {}
    void Start() override;
    void SetUILayer() override { HideDisplays(); }
};
