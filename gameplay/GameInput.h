#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

class GameBoard;

// Plays the board from a keyboard by putting virtual fingers on it: a key press becomes a touch at a
// board point, which the UI event system delivers like any finger in the key's own frame, and the key's
// release lifts it.
// D, F, J, K act on lanes 0-3 at the lowest pending tile's row once it is on screen (pressing the tile when
// it covers the lane, empty board space otherwise); Space or Enter presses the slow start tile, Shift+Space
// the fast one, and either presses the restart tile. Keys reach the board only while nothing covers it.
class GameInput : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    static constexpr KeyCode kLaneKeys[4] = {KeyFromChar('d'), KeyFromChar('f'), KeyFromChar('j'),
                                             KeyFromChar('k')};
    // Finger ids of the virtual fingers, clear of a touch screen's ids.
    static constexpr int kLaneFingerBase = 9000;
    static constexpr int kSpaceFinger = 9010;
    static constexpr int kReturnFinger = 9011;

private:
    struct HeldKey {
        bool down = false;
        Vector2 screenPos;
    };

    // Runs between reading the frame's input and delivering it, so a key's finger lands in that frame.
    struct KeyFingers : RuntimeSystem {
        GameInput* owner = nullptr;
        void OnInput() override { owner->TakeKeys(); }
    };

    void TakeKeys();
    // Nothing lies over the board: no popup, advert or scene switch.
    static bool BoardUncovered();
    void Press(HeldKey& key, int fingerId, Vector2 canvasPos, double keyTime, const GameBoard& board);
    void Release(HeldKey& key, int fingerId);
    // Canvas points where the touch lands (this frame, before the board moves on); false when the lane's
    // pending row is not on screen yet.
    bool LanePoint(const GameBoard& board, int lane, Vector2& canvasPos) const;
    bool SpecialTilePoint(const GameBoard& board, bool fast, Vector2& canvasPos) const;

    HeldKey lanes_[4];
    HeldKey space_;
    HeldKey return_;
    KeyFingers fingers_;
};
