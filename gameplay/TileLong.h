#pragma once
#include "gameplay/Tile.h"

class Animator;
class RectTransform;
class Text;

// A hold tile: pressed like a tap tile, then held while a fill bar rises; the length held earns points.
class TileLong : public Tile {
public:
    void Init() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // Hold points of the last hold.
    int resultScore = 0;
    bool isTouching = false;
    // Shows the glow while the tile is held ("Glow" parameter, "Idle" state).
    Animator* anim = nullptr;
    // The "+N" hold points shown when the hold ends.
    Text* textScore = nullptr;
    // The fill bar that rises under the finger.
    RectTransform* touchImage = nullptr;
    // The notes of the press, stopped when the finger lifts.
    SequenceHandle playChordSequence;

    bool IsGlowing() const;

protected:
    Sequence Touching();

private:
    // Fingers that went down on this use of the tile: a finger that pressed an earlier use (before the tile
    // was recycled and handed out again) must not end a hold on this one when it lifts.
    static constexpr int kMaxFingers = 4;
    int pressedFingers_[kMaxFingers] = {};
    int pressedCount_ = 0;
};
