#pragma once
#include <string>

#include "gameplay/Tile.h"

class GameObject;

// A hold tile: pressed like a tap tile, then held while a fill bar rises; the length held earns points.
class TileLong : public Tile {
public:
    void Init() override;
    void OnPointerDown(const BoardPointerEvent& event) override;
    void OnPointerUp(const BoardPointerEvent& event) override;

    // Hold points of the last hold.
    int resultScore = 0;
    bool isTouching = false;
    // The glow shown while the tile is held (the animator's "Glow" parameter).
    bool glow = false;
    // The fill bar that rises under the finger.
    RectTransform* touchImage = nullptr;
    // The "+N" hold points shown when the hold ends.
    GameObject* textScore = nullptr;
    std::string textScoreValue;

protected:
    Sequence Touching();
};
