#pragma once
#include "platform/core/Math.h"

// The layout constants the board is built on: the canvas reference width and the pixel size of a tile
// picture, whose ratio gives the tile's proportions.
namespace GameGeometry {
inline float ReferenceWidth() {
    return 720.0f;
}
inline float ReferenceHeight() {
    return 1280.0f;
}
inline Vector2 TileSize() {
    return {16.0f, 24.0f};
}
inline float TileRatio() {
    return TileSize().x / TileSize().y;
}
}  // namespace GameGeometry
