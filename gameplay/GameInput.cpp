#include "gameplay/GameInput.h"

#include <algorithm>
#include <climits>

#include "gameplay/GameBoard.h"
#include "gameplay/Tile.h"
#include "gameplay/TileRestart.h"
#include "gameplay/TileStart.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
Ref<GameInput> g_current;

// Virtual fingers use negative ids so they never meet a real finger's id.
constexpr int kLanePointerBase = -1;  // lanes 0-3: -1 .. -4
constexpr int kSpacePointer = -10;
constexpr int kReturnPointer = -11;

bool Contains(const RectTransform* rect, Vector2 world) {
    Vector3 c[4];
    rect->GetWorldCorners(c);
    const float xMin = std::min(c[0].x, c[2].x), xMax = std::max(c[0].x, c[2].x);
    const float yMin = std::min(c[0].y, c[2].y), yMax = std::max(c[0].y, c[2].y);
    return world.x >= xMin && world.x < xMax && world.y >= yMin && world.y < yMax;
}
}  // namespace

GameInput* GameInput::Current() {
    return g_current.get();
}

void GameInput::Awake() {
    g_current = this;
    presses_.reserve(16);
    virtualPositions_.reserve(8);
}

void GameInput::OnDestroy() {
    if (g_current.get() == this) g_current.reset();
}

void GameInput::Update() {
    ReadTouches();
    if (GameBoard* board = GameBoard::Current()) ReadKeys(*board);
}

void GameInput::ReadTouches() {
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began)
            Press(touch.fingerId, touch.position);
        else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            Release(touch.fingerId, touch.position);
    }
}

void GameInput::ReadKeys(GameBoard& board) {
    for (int lane = 0; lane < 4; ++lane) {
        const int id = kLanePointerBase - lane;
        if (Input::GetKeyDown(kLaneKeys[lane])) {
            Vector2 point;
            if (LanePressPoint(board, lane, point)) PressVirtual(id, point);
        }
        if (Input::GetKeyUp(kLaneKeys[lane])) Release(id, {});
    }
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    Vector2 point;
    if (Input::GetKeyDown(KeyCode::Space) && SpecialTilePoint(board, shift, point))
        PressVirtual(kSpacePointer, point);
    if (Input::GetKeyUp(KeyCode::Space)) Release(kSpacePointer, {});
    if (Input::GetKeyDown(KeyCode::Return) && SpecialTilePoint(board, false, point))
        PressVirtual(kReturnPointer, point);
    if (Input::GetKeyUp(KeyCode::Return)) Release(kReturnPointer, {});
}

void GameInput::PressVirtual(int pointerId, Vector2 canvasPos) {
    GameBoard* board = GameBoard::Current();
    if (!board) return;
    Press(pointerId, board->CanvasToScreen(canvasPos));
}

void GameInput::Press(int pointerId, Vector2 screenPos) {
    GameBoard* board = GameBoard::Current();
    if (!board || !board->isActiveAndEnabled()) return;
    Release(pointerId, screenPos);  // a finger that went down twice lost its first release
    const Vector2 canvasPos = board->ScreenToCanvas(screenPos);
    Tile* tile = HitTile(*board, canvasPos);
    presses_.push_back(
        ActivePress{pointerId, Ref<Tile>(tile), tile ? tile->useSerial : 0, screenPos, pointerId < 0});
    RefreshVirtualPositions();
    const BoardPointerEvent event{pointerId, screenPos, canvasPos};
    if (tile) {
        tile->OnPointerDown(event);
    } else if (Contains(board->BoardRect(), CanvasToWorld(*board, canvasPos))) {
        board->TouchOtherSpace();
    }
}

void GameInput::Release(int pointerId, Vector2 screenPos) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [pointerId](const ActivePress& p) { return p.pointerId == pointerId; });
    if (it == presses_.end()) return;
    Ref<Tile> tile = it->tile;
    const uint32_t use = it->tileUse;
    const Vector2 pos = it->isVirtual ? it->screenPos : screenPos;
    presses_.erase(it);
    RefreshVirtualPositions();
    // A tile recycled and reused while the finger was down is another tile now: it gets no release.
    if (Tile* t = tile.get(); t && t->useSerial == use) {
        GameBoard* board = GameBoard::Current();
        t->OnPointerUp(BoardPointerEvent{pointerId, pos, board ? board->ScreenToCanvas(pos) : pos});
    }
}

void GameInput::RefreshVirtualPositions() {
    virtualPositions_.clear();
    for (const ActivePress& p : presses_)
        if (p.isVirtual) virtualPositions_.push_back(p.screenPos);
}

Vector2 GameInput::CanvasToWorld(const GameBoard& board, Vector2 canvasPos) const {
    const RectTransform* canvas = board.gameCanvas ? board.gameCanvas : board.BoardRect()->parent();
    if (!canvas) return canvasPos;
    const Rect r = canvas->rect();
    return canvas->TransformPoint({canvasPos.x + r.x, canvasPos.y + r.y});
}

Tile* GameInput::HitTile(GameBoard& board, Vector2 canvasPos) const {
    const Vector2 world = CanvasToWorld(board, canvasPos);
    GameObject* root = board.gameObject();
    for (int i = root->childCount() - 1; i >= 0; --i) {
        GameObject* child = root->GetChild(i);
        if (!child->activeSelf()) continue;
        Tile* tile = child->GetComponent<Tile>();
        if (!tile) continue;
        const RectTransform* area = tile->tileImage ? tile->tileImage : tile->transform();
        if (Contains(area, world)) return tile;
    }
    return nullptr;
}

bool GameInput::LanePressPoint(const GameBoard& board, int lane, Vector2& canvasPos) const {
    if (lane >= board.GetTotalLine()) return false;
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
    if (lowest == INT_MAX) {
        // Nothing pending: the lane at the bottom of the screen, which ends nothing.
        canvasPos = {x, 0.5f * h};
        return true;
    }
    canvasPos = {x, board.BoardY() + (static_cast<float>(lowest) + 0.5f) * h};
    return true;
}

bool GameInput::SpecialTilePoint(const GameBoard& board, bool fast, Vector2& canvasPos) const {
    const Tile* target = nullptr;
    for (const Tile* tile : board.CreatedTiles()) {
        if (tile->isClearTile) continue;
        if (const auto* start = dynamic_cast<const TileStart*>(tile)) {
            if ((start->mode.type == ModeType::Fast) == fast) target = tile;
        }
        if (target) break;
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
