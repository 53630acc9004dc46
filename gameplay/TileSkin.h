#pragma once
#include <memory>

#include "platform/core/Math.h"

class Sprite;

// The look the player chose for the board's tiles: the selected skin's picture and its long-tile colour.
class TileSkin {
public:
    // The picture of the selected skin or custom tile; the first skin when the selection names no picture.
    static std::shared_ptr<Sprite> SelectedSprite();
    static Color LongTileColor();
};
