#include "gameplay/GameInput.h"

#include <algorithm>
#include <climits>

#include "gameplay/GameBoard.h"
#include "gameplay/Tile.h"
#include "gameplay/TileRestart.h"
#include "gameplay/TileStart.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

void GameInput::OnEnable() {
    fingers_.owner = this;
    Runtime::Get().AddSystem(&fingers_);
}

void GameInput::OnDisable() {
    Runtime::Get().RemoveSystem(&fingers_);
}

bool GameInput::BoardUncovered() {
    if (Runtime::Get().worldPaused()) return false;
    if (const SimulatedAdOverlay* ad = SimulatedAdOverlay::Existing(); ad && ad->isShowing()) return false;
    if (const PopupManager* popups = PopupManager::InstanceIfExists(); popups && popups->GetCurrentPopup())
        return false;
    const SceneControlManager* scenes = SceneControlManager::InstanceIfExists();
    return !scenes || !scenes->IsSwitching();
}

void GameInput::TakeKeys() {
    const GameBoard* board = GameBoard::Current();
    if (!board) return;
    // A key pressed while something covers the board is that cover's (a popup's Enter, an advert's
    // Escape) and presses nothing beneath; a key held from before is still let go.
    const bool uncovered = BoardUncovered();
    for (int lane = 0; lane < 4; ++lane) {
        Vector2 point;
        if (uncovered && Input::GetKeyDown(kLaneKeys[lane]) && lane < board->GetTotalLine() &&
            LanePoint(*board, lane, point))
            Press(lanes_[lane], kLaneFingerBase + lane, point, Input::GetKeyDownTime(kLaneKeys[lane]),
                  *board);
        if (Input::GetKeyUp(kLaneKeys[lane])) Release(lanes_[lane], kLaneFingerBase + lane);
    }
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    Vector2 point;
    if (uncovered && Input::GetKeyDown(KeyCode::Space) && SpecialTilePoint(*board, shift, point))
        Press(space_, kSpaceFinger, point, Input::GetKeyDownTime(KeyCode::Space), *board);
    if (Input::GetKeyUp(KeyCode::Space)) Release(space_, kSpaceFinger);
    if (uncovered && Input::GetKeyDown(KeyCode::Return) && SpecialTilePoint(*board, false, point))
        Press(return_, kReturnFinger, point, Input::GetKeyDownTime(KeyCode::Return), *board);
    if (Input::GetKeyUp(KeyCode::Return)) Release(return_, kReturnFinger);
}

void GameInput::Press(HeldKey& key, int fingerId, Vector2 canvasPos, double keyTime, const GameBoard& board) {
    if (key.down) Release(key, fingerId);
    key.down = true;
    key.screenPos = board.CanvasToScreen(canvasPos);
    // Judged at the key's own moment, which may lie between the last frame and this one.
    Input::PointerDown(fingerId, key.screenPos, keyTime);
}

void GameInput::Release(HeldKey& key, int fingerId) {
    if (!key.down) return;
    key.down = false;
    // Lifts where the finger went down, even though the board has scrolled since.
    Input::PointerUp(fingerId, key.screenPos);
}

bool GameInput::LanePoint(const GameBoard& board, int lane, Vector2& canvasPos) const {
    // The lowest row that still holds a pending note tile (start and restart tiles have their own keys).
    int lowest = INT_MAX;
    for (const Tile* tile : board.CreatedTiles()) {
        if (tile->isClearTile || dynamic_cast<const TileStart*>(tile) ||
            dynamic_cast<const TileRestart*>(tile))
            continue;
        lowest = std::min(lowest, static_cast<int>(tile->row));
    }
    const float w = board.GetTileWidth(), h = board.GetTileHeight();
    const float x = (static_cast<float>(lane) + 0.5f) * w;
    // Nothing pending: the lane at the bottom of the screen, which ends nothing.
    if (lowest == INT_MAX) {
        canvasPos = {x, 0.5f * h};
        return true;
    }
    const float bottom = board.BoardY() + static_cast<float>(lowest) * h;
    // A row still above the top edge cannot be played yet: the key does nothing.
    if (bottom >= board.BoardRect()->rect().height) return false;
    canvasPos = {x, bottom + 0.5f * h};
    return true;
}

bool GameInput::SpecialTilePoint(const GameBoard& board, bool fast, Vector2& canvasPos) const {
    const Tile* target = nullptr;
    for (const Tile* tile : board.CreatedTiles()) {
        const auto* start = dynamic_cast<const TileStart*>(tile);
        if (!tile->isClearTile && start && (start->mode.type == ModeType::Fast) == fast) {
            target = tile;
            break;
        }
    }
    if (!target) {
        for (const Tile* tile : board.CreatedTiles())
            if (!tile->isClearTile && dynamic_cast<const TileRestart*>(tile)) target = tile;
    }
    if (!target) return false;
    const float w = board.GetTileWidth(), h = board.GetTileHeight();
    canvasPos = {(static_cast<float>(target->col) + 0.5f * static_cast<float>(target->GetLaneSpan())) * w,
                 board.BoardY() + (static_cast<float>(target->row) + 0.5f) * h};
    return true;
}
