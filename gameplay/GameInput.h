#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/BoardPointerEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

class GameBoard;
class Tile;

// Turns the frame's touches (the mouse is touch 0) and the play keys into presses on the board: a press
// goes to the topmost tile under it, or to the board itself, and its release goes back to the tile that
// took the press. Keys act as virtual fingers on the same path: D, F, J, K press lanes 0-3 at the lowest
// pending tile's row; Space or Enter presses the slow start tile, Shift+Space the fast one, and either
// presses the restart tile.
class GameInput : public Component {
public:
    static GameInput* Current();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Where the virtual fingers of held keys are, in screen pixels, for the board's empty-space check.
    const std::vector<Vector2>& VirtualTouchScreenPositions() const { return virtualPositions_; }

    // A press or release at a canvas point, as a finger would give it.
    void Press(int pointerId, Vector2 screenPos);
    void Release(int pointerId, Vector2 screenPos);

    static constexpr KeyCode kLaneKeys[4] = {KeyFromChar('d'), KeyFromChar('f'), KeyFromChar('j'),
                                             KeyFromChar('k')};

private:
    struct ActivePress {
        int pointerId = 0;
        Ref<Tile> tile;
        uint32_t tileUse = 0;
        Vector2 screenPos;
        bool isVirtual = false;
    };

    void ReadTouches();
    void ReadKeys(GameBoard& board);
    void PressVirtual(int pointerId, Vector2 canvasPos);
    // The tile drawn topmost at the canvas point, or none.
    Tile* HitTile(GameBoard& board, Vector2 canvasPos) const;
    bool LanePressPoint(const GameBoard& board, int lane, Vector2& canvasPos) const;
    bool SpecialTilePoint(const GameBoard& board, bool fast, Vector2& canvasPos) const;
    Vector2 CanvasToWorld(const GameBoard& board, Vector2 canvasPos) const;
    void RefreshVirtualPositions();

    std::vector<ActivePress> presses_;
    std::vector<Vector2> virtualPositions_;
};
