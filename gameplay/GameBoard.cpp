/*
 * Turns a song's chords into tiles on a strip that scrolls downwards, and judges presses that hit
 * no tile. SetBoardData fixes the tile size, fills chordList and the matching lane list
 * putTilePosList, and creates the first rows. After that MoveBoard lowers the strip, DeleteOutTile
 * drops or misses tiles that have passed, and CreateNewTile takes the next chord at
 * createChordIndex. These steps share createdTile, which chords fill in song order; searches that
 * stop at the first higher row rely on that order.
 */
#include "gameplay/GameBoard.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "audio/SongPlayManager.h"
#include "data/chart/SongParser.h"
#include "gameplay/GameGeometry.h"
#include "gameplay/GameLine.h"
#include "gameplay/GameManager.h"
#include "gameplay/Tile.h"
#include "gameplay/TileStart.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/DynamicCanvasScaler.h"

void GameBoard::Awake() {
    // Cached because nearly all of the position code goes through it.
    board = transform();
    // Chord playback in play follows this board's tempo.
    SongPlayManager::SetInGameTempoProvider([this] { return currentBPM; });
}

void GameBoard::OnDestroy() {
    // When another board is already current, the tempo provider and prepared notes are left for
    // it. Otherwise the provider must be cleared, since its lambda holds this board's pointer.
    if (Current() != this && Current()) return;
    SongPlayManager::SetInGameTempoProvider(nullptr);
    // The song's notes are not needed once its board is gone.
    SongPlayManager::PrepareNotes(nullptr);
}

// Gives the object back to the generator but does not touch createdTile, so the caller has to take
// the pointer off the list.
void GameBoard::RecycleTile(Tile* tile) {
    ObjectGenerator::Instance()->UnActiveObject(tile->gameObject());
}

void GameBoard::SetBoardData(const Song& song, int lineCount) {
    // Covers a set-up that runs before Awake has cached the transform.
    if (!board) board = transform();
    SongPlayManager::PrepareNotes(&song);
    for (Tile* tile : createdTile) RecycleTile(tile);
    createdTile.clear();

    // A count of zero or less becomes one lane, which keeps the width division below valid.
    totalLine = lineCount > 0 ? lineCount : 1;
    tileWidth = GameGeometry::ReferenceWidth() / static_cast<float>(totalLine);
    tileHeight = tileWidth / GameGeometry::TileRatio();
    // Rows that fit on the board plus one, with the fraction kept: a height of 1280 and tiles of
    // 270 give about 5.74, so chords starting at row 5 or lower are created at once.
    maxTileRow = board->rect().height / tileHeight + 1;

    if (GameLine* line = GameLine::InstanceIfExists()) line->SetLine(lineCount);
    board->anchoredPosition = {0, 0};
    movedAt_ = Time::timeAsDouble();

    chordList = song.chordList;
    SongParser::GetTilePosList(chordList, totalLine, putTilePosList);
    createChordIndex = 0;

    GenerateStartTile(song);

    const int count = static_cast<int>(chordList.size());
    while (createChordIndex < count &&
           static_cast<float>(chordList[static_cast<size_t>(createChordIndex)].startRow) <= maxTileRow) {
        GenerateChord(chordList[static_cast<size_t>(createChordIndex)],
                      putTilePosList[static_cast<size_t>(createChordIndex)]);
        ++createChordIndex;
    }
}

// Places a start tile on row 1 for the first two modes played on this number of lanes. The index
// counts placed tiles, not modes looked at, so they stand in lanes 0 and 2 even when a mode with
// another lane count comes between them.
void GameBoard::GenerateStartTile(const Song& song) {
    int i = 0;
    for (const auto& [type, mode] : song.modeList) {
        if (i >= 2) break;
        if (mode.line != totalLine) continue;
        GameObject* obj = ObjectGenerator::Instance()->GenerateObject(tileStartTemplate, gameObject());
        TileStart* tile = obj ? obj->GetComponent<TileStart>() : nullptr;
        if (!tile) {
            if (obj) ObjectGenerator::Instance()->UnActiveObject(obj);
            return;
        }
        static const std::vector<Note> kNoNotes;
        tile->SetData(kNoNotes, 2 * i, 1, 1);
        tile->SetStartData(mode);
        SetTileTransform(tile, 1, 2 * i, 1);
        obj->SetAsFirstSibling();
        createdTile.push_back(tile);
        ++i;
    }
}

// Picks the template and the length; col is the left lane of a double tile. Normal and double
// normal tiles are one row long whatever chord.length says, while long and big ones take it from
// the chord.
void GameBoard::GenerateChord(const Chord& chord, int col) {
    switch (chord.tileGenerateType) {
        case TileGenerateType::Normal_Double:
            GenerateDoubleTile(tileNormalTemplate, chord, col, 1);
            break;
        case TileGenerateType::Long:
            GenerateTile(tileLongTemplate, chord.noteList, col, chord.startRow, chord.length);
            break;
        case TileGenerateType::Long_Double:
            GenerateDoubleTile(tileLongTemplate, chord, col, chord.length);
            break;
        case TileGenerateType::Normal_Big:
            GenerateTile(tileNormalBigTemplate, chord.noteList, col, chord.startRow, chord.length);
            break;
        case TileGenerateType::Long_Big:
            GenerateTile(tileLongBigTemplate, chord.noteList, col, chord.startRow, chord.length);
            break;
        default:
            GenerateTile(tileNormalTemplate, chord.noteList, col, chord.startRow, 1);
            break;
    }
}

Tile* GameBoard::GenerateTile(const ObjectTemplate* tileTemplate, const std::vector<Note>& notes, int col,
                              int row, int length) {
    GameObject* obj = ObjectGenerator::Instance()->GenerateObject(tileTemplate, gameObject());
    Tile* tile = obj ? obj->GetComponent<Tile>() : nullptr;
    // An object without a Tile component goes straight back to the generator and is never listed.
    if (!tile) {
        if (obj) ObjectGenerator::Instance()->UnActiveObject(obj);
        return nullptr;
    }
    tile->SetData(notes, col, row, length);
    createdTile.push_back(tile);
    SetTileTransform(tile, length, col, row);
    obj->SetAsFirstSibling();
    return tile;
}

// Makes two tiles on the same row, two lanes apart: col 0 gives lanes 0 and 2. With three notes
// the left tile gets the first and third, the right one the second.
void GameBoard::GenerateDoubleTile(const ObjectTemplate* tileTemplate, const Chord& chord, int col,
                                   int length) {
    // The chord's notes are dealt out in turn: even ones to the left tile, odd ones to the right.
    leftNotes_.clear();
    rightNotes_.clear();
    for (size_t i = 0; i < chord.noteList.size(); ++i)
        (i % 2 == 0 ? leftNotes_ : rightNotes_).push_back(chord.noteList[i]);
    GenerateTile(tileTemplate, leftNotes_, col, chord.startRow, length);
    GenerateTile(tileTemplate, rightNotes_, col + 2, chord.startRow, length);
}

void GameBoard::SetTileTransform(Tile* tile, int tileLength, int col, int row) {
    tile->SetTileSize(tileWidth, tileHeight, tileLength);
    tile->SetTilePosition(tileWidth, tileHeight, col, row);
}

void GameBoard::MoveBoard() {
    const float dt = Time::deltaTime();
    const float k = goalBPM >= 100 ? 0.5f : 0.666f;
    // The tempo closes a share of the remaining gap each frame: from 100 towards 120 with a 0.02 s
    // frame and k of 0.5 it becomes 100.2. It changes before the move, so GetBoardSpeed already
    // uses the new value.
    currentBPM = Mathf::Lerp(currentBPM, goalBPM, dt * k);
    board->anchoredPosition.y -= GetBoardSpeed();
    movedAt_ = Time::timeAsDouble();
}

// Repeats MoveBoard's tempo step and distance without storing anything, so the two formulas must
// change together. The last frame's duration stands in for the next one, or 0.02 s when it is
// zero.
float GameBoard::PredictNextMove() const {
    const float dt = Time::deltaTime() > 0 ? Time::deltaTime() : 0.02f;
    const float k = goalBPM >= 100 ? 0.5f : 0.666f;
    const float bpm = Mathf::Lerp(currentBPM, goalBPM, dt * k);
    return dt * tileHeight * 4 * (bpm / 120.0f);
}

float GameBoard::GetBoardSpeed() const {
    // Four rows per second at 120 BPM: with tiles of 270 that is 1080 units a second, or 21.6 in a
    // 0.02 s frame.
    return Time::deltaTime() * tileHeight * 4 * (currentBPM / 120.0f);
}

void GameBoard::DeleteOutTile() {
    if (createdTile.empty()) return;
    Tile* front = createdTile.front();
    // A cleared tile goes only when its full length is below the bottom edge: three rows of 270
    // must be lower than -810. One tile at most is recycled per call, and only from the front.
    if (front->isClearTile && BoardY() + front->transform()->localPosition().y <
                                  -(tileHeight * static_cast<float>(front->GetTileLength()))) {
        RecycleTile(front);
        createdTile.erase(createdTile.begin());
    }
    // Every tile of the lowest pending row counts: the right half of a double tile is missed as soon
    // as its row has passed, even while the pressed left half is still on the list before it.
    int lowest = INT_MAX;
    for (const Tile* tile : createdTile)
        if (!tile->isClearTile) lowest = std::min(lowest, static_cast<int>(tile->row));
    for (Tile* tile : createdTile) {
        if (tile->isClearTile || tile->row != lowest) continue;
        // The first row alone decides a miss, so a long tile is missed while its upper rows are
        // still on the board. The return limits this to one miss per call.
        if (BoardY() + tile->transform()->localPosition().y < -tileHeight) {
            tile->MissTile();
            return;
        }
    }
}

void GameBoard::CreateNewTile() {
    if (createChordIndex >= static_cast<int>(chordList.size())) return;
    const Chord& chord = chordList[static_cast<size_t>(createChordIndex)];
    // As maxTileRow is the board height in rows plus one, this holds once the chord's lower edge
    // drops below the board's top. With a height of 1280 and tiles of 270, row 6 is created when
    // BoardY falls under -340. Each call creates one chord at most.
    if (tileHeight * static_cast<float>(chord.startRow + 1) < tileHeight * maxTileRow - BoardY()) {
        GenerateChord(chord, putTilePosList[static_cast<size_t>(createChordIndex)]);
        ++createChordIndex;
    }
}

bool GameBoard::IsSongEnd() const {
    GameManager* manager = GameManager::Current();
    // Cleared tiles count too, so the song ends only after the last of them has been taken off the
    // list.
    return manager && manager->isPlaying && createdTile.empty() &&
           createChordIndex >= static_cast<int>(chordList.size());
}

int GameBoard::GetCurrentRow() const {
    return createdTile.empty() ? -1 : createdTile.front()->row;
}

int GameBoard::GetLastNoteRow() const {
    return chordList.empty() ? 0 : chordList.back().startRow;
}

// A tile is current unless a pending, non-ignorable tile of a lower row is listed before it. With
// row 4 pending, a tile of row 5 is refused, but both halves of a double tile on row 4 are
// accepted.
bool GameBoard::IsCurrentTile(const Tile* tile) const {
    for (const Tile* other : createdTile) {
        if (other == tile) return true;
        if (!other->IsIgnorableTile() && !other->isClearTile && other->row < tile->row) return false;
    }
    return true;
}

void GameBoard::DeleteOtherTileInSameRow(const Tile* tile) {
    for (size_t i = 0; i < createdTile.size();) {
        Tile* other = createdTile[i];
        // Stopping here depends on the list being in row order. The index does not advance after
        // an erase, because the next tile has moved into its place.
        if (other->row > tile->row) break;
        if (other != tile && other->row == tile->row) {
            RecycleTile(other);
            createdTile.erase(createdTile.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Takes cleared tiles off at once, wherever they stand, whereas DeleteOutTile waits until they
// have scrolled out.
void GameBoard::RemoveClearedTile() {
    for (size_t i = 0; i < createdTile.size();) {
        if (createdTile[i]->isClearTile) {
            RecycleTile(createdTile[i]);
            createdTile.erase(createdTile.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void GameBoard::ReStartBoard() {
    SongParser::GetTilePosList(chordList, totalLine, putTilePosList);
    // At two board heights up, the first rows are still above the top edge; CreateNewTile brings
    // them in as the board comes down.
    board->anchoredPosition = {0, 2 * board->rect().height};
    createChordIndex = 0;
}

void GameBoard::GenerateReStartTile() {
    static const std::vector<Note> kNoNotes;
    const int lane = Random::Range(0, totalLine);
    // The tile is appended behind tiles of higher rows, so the front of the list, and with it
    // GetCurrentRow, stays the same.
    GenerateTile(tileReStartTemplate, kNoNotes, lane, GetCurrentRow() - 2, 1);
}

Sequence GameBoard::MoveBoardToRow(int row, float OffsetY, bool playAnimation) {
    // Row 10 with tiles of 270 and an offset of 540 gives 540 - 2700 = -2160.
    const Vector2 goal{0, OffsetY - tileHeight * static_cast<float>(row)};
    if (!playAnimation) {
        board->anchoredPosition = goal;
        co_return;
    }
    while (board->anchoredPosition.y < goal.y) {
        const float step = 3000.0f * Time::deltaTime();
        const Vector2 delta = goal - board->anchoredPosition;
        const float distance = delta.Magnitude();
        // Landing exactly on the goal when it is within one step prevents overshooting and ends
        // the loop.
        board->anchoredPosition =
            distance <= step ? goal : board->anchoredPosition + delta * (step / distance);
        co_await NextFrame{};
    }
}

Vector2 GameBoard::CanvasSize() const {
    const RectTransform* canvas = gameCanvas && gameCanvas->RT ? gameCanvas->RT.get() : board->parent();
    if (!canvas) canvas = board;
    return canvas->rect().size();
}

Vector2 GameBoard::AreaCornerScreen() const {
    const RectTransform* area = board->parent();
    // When the board's parent is the canvas itself, or there is none, no offset is applied.
    if (!area || (gameCanvas && area == gameCanvas->RT.get())) return {};
    Vector3 corners[4];
    area->GetWorldCorners(corners);
    return {corners[0].x, corners[0].y};
}

Vector2 GameBoard::ScreenToCanvas(Vector2 screenPos) const {
    // Board points are measured from the bottom-left corner of the board's area, which a screen wider
    // than the board puts away from the screen's corner.
    const Vector2 corner = AreaCornerScreen();
    // Both points go through the same conversion before subtracting, so any offset common to them
    // cancels out.
    if (gameCanvas && gameCanvas->RT)
        return gameCanvas->ScreenToCansvasPos(screenPos) - gameCanvas->ScreenToCansvasPos(corner);
    // Units are square: a canvas may be narrower than the screen (its portrait column), never shorter.
    const Vector2 canvas = CanvasSize();
    const float h = static_cast<float>(Screen::height());
    if (h <= 0 || canvas.y <= 0) return screenPos;
    const float unitsPerPixel = canvas.y / h;
    return {(screenPos.x - corner.x) * unitsPerPixel, (screenPos.y - corner.y) * unitsPerPixel};
}

Vector2 GameBoard::CanvasToScreen(Vector2 canvasPos) const {
    const Vector2 canvas = CanvasSize();
    if (canvas.x <= 0 || canvas.y <= 0) return canvasPos;
    const Vector2 corner = AreaCornerScreen();
    const float pixelsPerUnit = static_cast<float>(Screen::height()) / canvas.y;
    return {corner.x + canvasPos.x * pixelsPerUnit, corner.y + canvasPos.y * pixelsPerUnit};
}

float GameBoard::BoardY() const {
    return board->anchoredPosition.y;
}

float GameBoard::BoardYAt(double time) const {
    // The inner max keeps the upper bound from going below zero, as clamp needs ordered bounds. A
    // press 0.01 s before the last move gives -0.01, which at 1080 units a second puts the board
    // 10.8 units higher.
    const double since =
        std::clamp(time - movedAt_, -kPressLookBack, std::max(0.0, Time::timeAsDouble() - movedAt_));
    const double perSecond = tileHeight * 4 * (currentBPM / 120.0);
    return BoardY() - static_cast<float>(since * perSecond);
}

Tile* GameBoard::GetTileAtBlock(int col, int row) const {
    for (Tile* tile : createdTile)
        if (tile->col == col && tile->row == row) return tile;
    return nullptr;
}

Tile* GameBoard::GetTouchTIle(Vector2 touchPos) const {
    return GetTileAtBlock(static_cast<int>(std::trunc(touchPos.x)), static_cast<int>(std::trunc(touchPos.y)));
}

bool GameBoard::IsTouchGameOver(int, int touchRow) const {
    // The lane plays no part: any pending tile covering the touched row makes the press fatal.
    for (const Tile* tile : createdTile) {
        // Relies on row order: later chords start higher still and cannot cover the touched row.
        if (tile->row > touchRow) return false;
        if (tile->isClearTile) continue;
        if (touchRow >= tile->row && touchRow < tile->row + tile->GetTileLength() &&
            tile->IsSameRowTouchGameOver())
            return true;
    }
    return false;
}

void GameBoard::TouchOtherSpace(Vector2 screenPos) {
    GameManager* manager = GameManager::Current();
    if (!manager || !manager->isPlaying) return;
    // Judged where this press landed, whatever other fingers rest on.
    const Vector2 canvasPos = ScreenToCanvas(screenPos);
    // Floor sends a point just left of the board to lane -1, where a plain cast would give lane 0.
    // With BoardY at -1000 and tiles of 270, a press at height 700 falls in row 6.
    const float lanePos = std::floor(canvasPos.x / tileWidth);
    const float rowPos = std::floor((canvasPos.y - BoardY()) / tileHeight);
    if (lanePos < 0 || lanePos >= static_cast<float>(totalLine)) return;
    const int lane = static_cast<int>(lanePos);
    const int row = static_cast<int>(rowPos);
    if (!IsTouchGameOver(lane, row)) return;
    // The mark is optional: the run ends below even if no object could be made.
    if (GameObject* fail = ObjectGenerator::Instance()->GenerateObject(tileFailTemplate, gameObject())) {
        fail->transform()->SetSize({tileWidth, tileHeight});
        fail->transform()->SetLocalPosition(
            {tileWidth * static_cast<float>(lane), tileHeight * static_cast<float>(row), 0});
    }
    // Cleared before the sequence starts, so a further press stops at the check above and cannot
    // end the same run twice.
    manager->isPlaying = false;
    manager->StartGameOverSequence(row);
}
