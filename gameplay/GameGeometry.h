#pragma once
#include "data/GameSetting.h"

// The layout constants the board is built on: the canvas reference size, and the tile proportions given
// by the pixel size of a tile picture.
namespace GameGeometry {
inline float ReferenceWidth() {
    return 720.0f;
}
inline float ReferenceHeight() {
    return 1280.0f;
}
inline float TileRatio() {
    return GameSetting::GetTileRatio();
}
}  // namespace GameGeometry
