#pragma once
#include "data/GameSetting.h"
#include "ui/UIManager.h"

// The layout constants the board is built on: the canvas reference size (the one the game canvas is
// scaled to), and the tile proportions given by the pixel size of a tile picture.
namespace GameGeometry {
inline float ReferenceWidth() {
    const UIManager* ui = UIManager::InstanceIfExists();
    return ui && ui->referenceResolution.x > 0 ? ui->referenceResolution.x : 720.0f;
}
inline float ReferenceHeight() {
    const UIManager* ui = UIManager::InstanceIfExists();
    return ui && ui->referenceResolution.y > 0 ? ui->referenceResolution.y : 1280.0f;
}
inline float TileRatio() {
    return GameSetting::GetTileRatio();
}
}  // namespace GameGeometry
