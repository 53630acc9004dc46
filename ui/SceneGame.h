#pragma once
#include "ui/SceneClass.h"

// Controller of the game scene.
class SceneGame : public SceneClass {
public:
    SceneGame() : SceneClass(SceneType::Game) {}
    void SetUILayer() override { HideDisplays(); }
};
