#include "gameplay/AutoplayBot.h"

#include <algorithm>

#include "gameplay/GameBoard.h"
#include "gameplay/GameManager.h"
#include "gameplay/Tile.h"
#include "gameplay/TileLong.h"
#include "gameplay/TileRestart.h"
#include "gameplay/TileStart.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
// Finger ids far from those of a real touch screen, so a player's touches never collide with the bot's.
constexpr int kFirstFingerId = 100;
// PressAt runs ids from 101 to 1100 and then starts again at 101.
constexpr int kFingerIdCount = 1000;

bool IsSpecial(const Tile* tile) {
    return dynamic_cast<const TileStart*>(tile) || dynamic_cast<const TileRestart*>(tile);
}
}  // namespace

void AutoplayBot::Awake() {
    fingers_.reserve(16);
}

void AutoplayBot::Update() {
    GameBoard* board = GameBoard::Current();
    if (!board) return;
    ReleaseFinished();
    GameManager* manager = GameManager::Current();
    // After a miss the game-over step runs its course without the bot.
    if (manager && (manager->IsGameOverSequenceRunning() || manager->isEndGame)) gaveUp_ = true;
    if (manager && gaveUp_) {
        // A new board (a retry from the result) is a new run: the bot plays it, counting its tiles
        // afresh. A revive continues the run it left, through the restart tile.
        if (!manager->isStartGame) {
            gaveUp_ = false;
            tilePressCount_ = 0;
        } else if (manager->reviveCount != revivesSeen_) {
            gaveUp_ = false;
        }
    }
    if (manager) revivesSeen_ = manager->reviveCount;
    if (gaveUp_) return;
    PressSpecialTiles(*board);
    if (manager && manager->isPlaying) PressDueTiles(*board);
}

void AutoplayBot::ReleaseFinished() {
    const int frame = Time::frameCount();
    for (size_t i = 0; i < fingers_.size();) {
        const Finger& f = fingers_[i];
        const Tile* tile = f.tile.get();
        // The press reaches the tile in the frame after it was pushed; decide from the frame after that.
        bool release = frame >= f.downFrame + 2;
        // A tile object can be recycled for another note, so the use serial must match as well as
        // the pointer. Only a long tile still in play and still touched keeps its finger down.
        if (release && tile && tile->useSerial == f.tileUse && tile->gameObject()->activeInHierarchy()) {
            if (const auto* hold = dynamic_cast<const TileLong*>(tile)) release = !hold->isTouching;
        }
        if (release) {
            Input::PointerUp(f.fingerId, f.screenPos);
            // Erasing shifts the next finger into this index, so i advances only when nothing was
            // removed.
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool AutoplayBot::HasFinger(const Tile* tile) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [tile](const Finger& f) {
        return f.tile.get() == tile && f.tileUse == tile->useSerial;
    });
}

void AutoplayBot::PressAt(Tile* tile, Vector2 canvasPos, GameBoard& board) {
    const Vector2 screen = board.CanvasToScreen(canvasPos);
    const int id = kFirstFingerId + nextFingerId_;
    nextFingerId_ = nextFingerId_ % kFingerIdCount + 1;
    Input::PointerDown(id, screen);
    fingers_.push_back(Finger{id, Ref<Tile>(tile), tile ? tile->useSerial : 0, screen, Time::frameCount()});
    ++pressCount_;
}

void AutoplayBot::PressSpecialTiles(GameBoard& board) {
    GameManager* manager = GameManager::Current();
    if (!manager) return;
    const float w = board.GetTileWidth(), h = board.GetTileHeight();
    for (Tile* tile : board.CreatedTiles()) {
        if (tile->isClearTile || HasFinger(tile)) continue;
        bool press = false;
        if (const auto* start = dynamic_cast<const TileStart*>(tile))
            press = !manager->isStartGame && start->mode.type == startMode;
        else if (dynamic_cast<const TileRestart*>(tile))
            press =
                pressRestartTile && !manager->isPlaying && !manager->isEndGame && board.IsCurrentTile(tile);
        if (!press) continue;
        // Aims at the middle of the tile's width: column 2 with a span of 1 gives 2.5 lane widths.
        const float x = (static_cast<float>(tile->col) + 0.5f * static_cast<float>(tile->GetLaneSpan())) * w;
        PressAt(tile, {x, board.BoardY() + (static_cast<float>(tile->row) + 0.5f) * h}, board);
    }
}

void AutoplayBot::PressDueTiles(GameBoard& board) {
    const float h = board.GetTileHeight(), w = board.GetTileWidth();
    const float move = board.PredictNextMove();
    const float nextY = board.BoardY() - move;
    // The press lands in the next frame, after the board has moved once more: press when the first
    // row's centre will then be nearest the line.
    const float line = h;
    for (Tile* tile : board.CreatedTiles()) {
        if (tile->isClearTile || IsSpecial(tile) || tile->row == missAtRow || HasFinger(tile)) continue;
        const float centre = nextY + (static_cast<float>(tile->row) + 0.5f) * h;
        if (centre > line + move * 0.5f) continue;
        if (WantsMiss(board)) {
            const int lane = EmptyLane(board, tile);
            if (lane < 0) continue;
            PressAt(nullptr, {(static_cast<float>(lane) + 0.5f) * w, centre}, board);
            gaveUp_ = true;
            return;
        }
        ++tilePressCount_;
        const float x = (static_cast<float>(tile->col) + 0.5f * static_cast<float>(tile->GetLaneSpan())) * w;
        PressAt(tile, {x, centre}, board);
    }
}

bool AutoplayBot::WantsMiss(const GameBoard& board) const {
    if (missAtTile > 0 && tilePressCount_ + 1 == missAtTile) return true;
    const GameManager* manager = GameManager::Current();
    return fastPasses > 0 && manager && manager->GetGameModeType() == ModeType::Fast &&
           manager->songClearCount >= fastPasses;
}

int AutoplayBot::EmptyLane(const GameBoard& board, const Tile* target) const {
    for (int lane = 0; lane < board.GetTotalLine(); ++lane) {
        const bool covered =
            std::any_of(board.CreatedTiles().begin(), board.CreatedTiles().end(), [&](const Tile* t) {
                return target->row >= t->row && target->row < t->row + t->GetTileLength() && lane >= t->col &&
                       lane < t->col + t->GetLaneSpan();
            });
        if (!covered) return lane;
    }
    return -1;
}
