/*
 * Drives the tile editor with simulated touches and keys, then checks the resulting pixels, undo
 * and redo steps and active tool. Input calls only take effect when a frame runs, so the tests put
 * Frames between the stages of a gesture that must be seen separately. A stroke from press to
 * release, or an imported picture, is one undo step. The canvas has 16 × 24 cells of 10 screen
 * units each, spanning 280 to 440 across and 520 to 760 up. The counters `starts` and `ends` track
 * what the editor announces to its host.
 */
#include <cmath>
#include <queue>

#include "platform/ui/Toggle.h"
#include "tests/tiles/TileEditorFixture.h"
#include "tiles/TextureUtils.h"

namespace {
class CustomizeTileTest : public TileEditorFixture {};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// The floor in bytes: 0.01 * 255 = 2.55, which rounds to 3.
const Color32 kRed32(255, 3, 3, 255);  // drawing never goes below 0.01 in a channel
const Color32 kWhite32(255, 255, 255, 255);

std::shared_ptr<Texture2D> White() {
    return TextureUtils::GetWhiteTexture(16, 24);
}

// True when every cell can be reached from `from` through 8-neighbours inside the set.
bool Connected(const std::set<std::pair<int, int>>& cells, std::pair<int, int> from) {
    // A breadth-first fill from `from`, which must itself be in the set, as it is counted without
    // a lookup. Everything else in `seen` comes from `cells`, so equal sizes mean that every cell
    // was reached. A cell is queued only on its first insertion, which makes the loop end.
    std::set<std::pair<int, int>> seen{from};
    std::queue<std::pair<int, int>> open;
    open.push(from);
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (cells.count({x + dx, y + dy}) && seen.insert({x + dx, y + dy}).second)
                    open.push({x + dx, y + dy});
    }
    return seen.size() == cells.size();
}
}  // namespace

TEST_F(CustomizeTileTest, AFastSwipeWithinOneFramePaintsAnUnbrokenLineAsOneStep) {
    struct Case {
        Cell from, to;
    };
    const Case cases[] = {{{0, 0}, {15, 23}}, {{15, 0}, {0, 23}}, {{3, 20}, {12, 2}},
                          {{0, 5}, {15, 5}},  {{7, 0}, {7, 23}},  {{9, 9}, {10, 10}}};
    // Frame by frame, and the whole gesture (press, move, release) arriving within one frame.
    for (const bool oneFrame : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (oneFrame ? "one frame " : "") << c.from.first << ","
                                        << c.from.second << " -> " << c.to.first << "," << c.to.second);
        editor->SetTexture(*White());
        // Taken after the new texture is loaded and compared as a difference, so the check doesn't
        // depend on what loading does to the stack.
        const size_t stepsBefore = editor->canvas().undoStack().size();
        if (oneFrame) {
            picker->selectedColor = kRed;
            Input::PointerDown(0, At(c.from));
            Input::PointerMove(0, At(c.to));
            Input::PointerUp(0, At(c.to));
            Frames(2);  // the press is read in its own frame, the move and release in the next
        } else {
            Paint(c.from, c.to, kRed);
        }
        const std::set<Cell> cells = Painted();
        // Both ends must be painted before the fill below starts from one of them; a missing start
        // cell would spoil its count.
        ASSERT_TRUE(cells.count(c.from));
        ASSERT_TRUE(cells.count(c.to));
        EXPECT_TRUE(Connected(cells, c.from)) << "a gap in the line";
        const float dx = static_cast<float>(c.to.first - c.from.first),
                    dy = static_cast<float>(c.to.second - c.from.second);
        const float length = std::sqrt(dx * dx + dy * dy);
        for (const Cell& cell : cells) {
            // Distance of the cell from the straight line between the two cells.
            const float px = static_cast<float>(cell.first - c.from.first),
                        py = static_cast<float>(cell.second - c.from.second);
            // The cross product divided by the line's length is the perpendicular distance. For
            // (0, 0) to (15, 23), cell (5, 8) gives |5 * 23 - 8 * 15| / 27.5 = 0.18. The limit of
            // 1.5 leaves room for rounding to whole cells but not for a detour.
            EXPECT_LT(std::fabs(px * dy - py * dx) / length, 1.5f) << cell.first << "," << cell.second;
            EXPECT_EQ(Pixel(cell.first, cell.second), kRed32);
        }
        EXPECT_EQ(editor->canvas().undoStack().size(), stepsBefore + 1);
    }
}

TEST_F(CustomizeTileTest, EdgesClampOntoTheLastPixelsAndOffCanvasStrokesRunAlongTheBorder) {
    Tap({439.9f, 759.9f});  // the top-right corner
    EXPECT_EQ(Painted(), (std::set<Cell>{{15, 23}}));
    editor->SetTexture(*White());
    // Pressed on the left column, then far out to the left and down along it.
    Input::PointerDown(0, At(0, 18));
    Frames(1);
    // x = 100 is far left of the canvas edge at 280 and clamps to column 0, while y still counts:
    // (700 - 520) / 10 is row 18, and 580 below is row 6.
    Input::PointerMove(0, {100, 700});
    Frames(1);
    Input::PointerMove(0, {100, 580});
    Frames(1);
    Input::PointerUp(0, {100, 580});
    Frames(1);
    EXPECT_EQ(Painted(), (std::set<Cell>{{0, 18},
                                         {0, 17},
                                         {0, 16},
                                         {0, 15},
                                         {0, 14},
                                         {0, 13},
                                         {0, 12},
                                         {0, 11},
                                         {0, 10},
                                         {0, 9},
                                         {0, 8},
                                         {0, 7},
                                         {0, 6}}));
}

TEST_F(CustomizeTileTest, ErasingMakesPixelsFullyTransparentAndPicksNothing) {
    Paint({2, 2}, {8, 2}, kRed);
    editor->ChangeModeToErase(true);
    Swipe(At(4, 2), At(6, 2));
    // Erasing writes zero to all four channels; the 0.01 floor of drawing doesn't apply to it.
    for (int x = 4; x <= 6; ++x) EXPECT_EQ(Pixel(x, 2), Color32(0, 0, 0, 0));
    EXPECT_EQ(Pixel(3, 2), kRed32);
    EXPECT_EQ(editor->drawingMode, DrawingMode::Erasing) << "the transparent end pixel is not picked";
    editor->ChangeModeToDrawing(false);
    EXPECT_EQ(editor->drawingMode, DrawingMode::Erasing) << "a toggle turning off changes nothing";
}

TEST_F(CustomizeTileTest, PickingTakesTheColourSwitchesToDrawingAndPaintsTheRestOfTheGesture) {
    Toggle* pen = GameObject::Create("Pen")->AddComponent<Toggle>();
    // The editor switches this toggle on after a successful pick. It is set off further down, so
    // finding it on proves that the pick did it.
    editor->toggleColorPick = pen;
    Paint({1, 1}, {1, 1}, {0.2f, 0.6f, 0.4f, 1});
    const Color32 green = Pixel(1, 1);
    // A colour other than the green, so the later match can only come from the pick.
    picker->selectedColor = kBlue;
    pen->SetIsOn(false);

    // Transparent pixels are not picked: the tool stays.
    editor->ChangeModeToErase(true);
    // The first tap erases the cell, and the second tries to pick from that same cell.
    Tap(At(5, 5));
    editor->ChangeModeToColorPicking(true);
    Tap(At(5, 5));
    EXPECT_EQ(editor->drawingMode, DrawingMode::Color_Picking);
    EXPECT_FALSE(pen->isOn());

    // Press on the green pixel and carry on: the rest of the line is green.
    Swipe(At(1, 1), At(1, 6));
    EXPECT_EQ(editor->drawingMode, DrawingMode::Drawing);
    EXPECT_TRUE(pen->isOn());
    EXPECT_EQ(Color32::From(picker->selectedColor), green);
    for (int y = 2; y <= 6; ++y) EXPECT_EQ(Pixel(1, y), green) << y;
}

// Snapshots taken after each stroke are compared with the whole canvas, so a step that restores
// only part of a stroke fails. Going back and forth in the middle checks that a redone step can be
// undone again.
TEST_F(CustomizeTileTest, UndoAndRedoWalkTheStrokesAndANewStrokeDropsTheRedoSteps) {
    const auto white = Pixels();
    Paint({0, 0}, {5, 0}, kRed);
    const auto one = Pixels();
    Paint({0, 3}, {5, 8}, kBlue);
    const auto two = Pixels();
    Paint({10, 10}, {10, 20}, kRed);
    const auto three = Pixels();
    ASSERT_EQ(editor->canvas().undoStack().size(), 3u);

    editor->Undo();
    EXPECT_EQ(Pixels(), two);
    editor->Undo();
    EXPECT_EQ(Pixels(), one);
    editor->Redo();
    EXPECT_EQ(Pixels(), two);
    editor->Undo();
    EXPECT_EQ(Pixels(), one);
    editor->Redo();
    editor->Redo();
    EXPECT_EQ(Pixels(), three);
    editor->Redo();  // nothing left to redo
    EXPECT_EQ(Pixels(), three);
    editor->Undo();
    editor->Undo();
    editor->Undo();
    // All three steps are on the redo stack by now; the extra call must neither change pixels nor
    // add a fourth.
    editor->Undo();  // nothing left to undo
    EXPECT_EQ(Pixels(), white);
    EXPECT_EQ(editor->canvas().redoStack().size(), 3u);

    // A tap on a pixel that already has the colour records nothing, so the redo steps survive it.
    picker->selectedColor = {1, 1, 1, 1};
    Tap(At(7, 7));
    EXPECT_EQ(editor->canvas().redoStack().size(), 3u);
    // A new stroke: the press alone keeps them, its first changed pixel drops them.
    picker->selectedColor = kBlue;
    // Input is only queued here, so the redo steps are still present until the next frame paints
    // the cell.
    Input::PointerDown(0, At(7, 7));
    EXPECT_EQ(editor->canvas().redoStack().size(), 3u);
    Frames(1);
    Input::PointerUp(0, At(7, 7));
    Frames(1);
    EXPECT_TRUE(editor->canvas().redoStack().empty());
    // The earlier strokes were all undone and their redo steps dropped, so the new stroke is the
    // only step left.
    EXPECT_EQ(editor->canvas().undoStack().size(), 1u);
}

TEST_F(CustomizeTileTest, UndoRestoresAPixelPaintedTwiceInOneStroke) {
    // Red over (3, 3), then a pick of a blue pixel and back over (3, 3) within the same stroke.
    Paint({8, 8}, {8, 8}, kBlue);
    picker->selectedColor = kRed;
    Input::PointerDown(0, At(3, 3));
    Frames(1);
    // Switching tools while the finger is down keeps the stroke open. The move to (8, 8) picks
    // blue and returns to drawing, and the move back paints over the red at (3, 3).
    editor->ChangeModeToColorPicking(true);
    Input::PointerMove(0, At(8, 8));
    Frames(1);
    Input::PointerMove(0, At(3, 3));
    Frames(1);
    Input::PointerUp(0, At(3, 3));
    Frames(1);
    ASSERT_NE(Pixel(3, 3), kWhite32);
    editor->Undo();
    // Undo must return the value from before the stroke, white, and not the red that the second
    // pass painted over.
    EXPECT_EQ(Pixel(3, 3), kWhite32);
    editor->Redo();
    EXPECT_NE(Pixel(3, 3), kWhite32);
}

TEST_F(CustomizeTileTest, KeyboardShortcutsUndoAndRedo) {
    Paint({0, 0}, {3, 0}, kRed);
    const auto painted = Pixels();
    // Modifiers go down before the key, so they are already held in the frame that sees it. The
    // frame after the releases lets the next chord start with all keys up.
    auto chord = [](std::initializer_list<KeyCode> held, KeyCode key) {
        for (KeyCode k : held) Input::KeyDown(k);
        Input::KeyDown(key);
        Frames(1);
        Input::KeyUp(key);
        for (KeyCode k : held) Input::KeyUp(k);
        Frames(1);
    };
    chord({KeyCode::LeftControl}, KeyFromChar('z'));
    EXPECT_TRUE(Painted().empty());
    chord({KeyCode::LeftControl}, KeyFromChar('y'));
    EXPECT_EQ(Pixels(), painted);
    chord({KeyCode::RightControl}, KeyFromChar('z'));
    // With Shift held as well, the same key redoes instead of undoing.
    chord({KeyCode::LeftControl, KeyCode::LeftShift}, KeyFromChar('z'));
    EXPECT_EQ(Pixels(), painted);
    chord({}, KeyFromChar('z'));
    EXPECT_EQ(Pixels(), painted) << "a plain z is not a shortcut";
}

TEST_F(CustomizeTileTest, ASecondFingerStopsPaintingUntilANewPress) {
    Input::PointerDown(0, At(0, 0));
    Frames(1);
    // The second finger lands outside the canvas, yet it still stops the stroke. Lifting it
    // doesn't resume painting, although the first finger stays down and moves on.
    Input::PointerDown(1, {600, 200});
    Frames(1);
    Input::PointerMove(0, At(10, 0));
    Frames(1);
    Input::PointerUp(1, {600, 200});
    Frames(1);
    Input::PointerMove(0, At(15, 15));
    Frames(1);
    EXPECT_EQ(Painted(), (std::set<Cell>{{0, 0}}));
    EXPECT_FALSE(editor->touching);
    Input::PointerUp(0, At(15, 15));
    Frames(1);
    // Two fingers were lifted, but the gesture is announced as ended only once.
    EXPECT_EQ(ends, 1);
    Swipe(At(4, 4), At(4, 5));
    EXPECT_EQ(Pixel(4, 5), kRed32);
}

TEST_F(CustomizeTileTest, EveryPressAndReleaseIsAnnouncedEvenWhenNothingIsPainted) {
    editor->ChangeModeToColorPicking(true);
    // White is opaque and so can be picked, unlike an erased pixel.
    Tap(At(3, 3));  // white is picked: nothing painted
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(editor->canvas().undoStack().empty());
    // After the release the last position is back at (-1, -1), outside the grid, so no cell of
    // this gesture is left as a starting point for the next.
    EXPECT_EQ(editor->preCurserPos, (Vector2{-1, -1}));
}

TEST_F(CustomizeTileTest, AnImportedPictureIsOneStepThatUndoRestoresWhole) {
    Paint({0, 0}, {15, 23}, kRed);
    const auto before = Pixels();
    auto photo = Texture2D::Create(16, 24, TextureFormat::ARGB32);
    photo->Fill(Color32(10, 200, 30, 255));
    editor->ImportPicture(photo);
    // The painted stroke gave one start and one end; the import adds an end without a start.
    EXPECT_EQ(ends, 2) << "the import tells the host like a stroke's end";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Pixel(7, 7), Color32(10, 200, 30, 255));
    EXPECT_EQ(editor->GetTexture()->filterMode, FilterMode::Point);
    editor->Undo();
    EXPECT_EQ(Pixels(), before);
    // Null must be ignored entirely: no pixel changes and no further end is announced.
    editor->ImportPicture(nullptr);  // a cancelled crop
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(ends, 2);
}

TEST_F(CustomizeTileTest, TheCanvasIsAPrivateCopyOfTheLoadedPicture) {
    auto source = Texture2D::Create(16, 24, TextureFormat::ARGB32);
    source->Fill(Color32(0, 0, 255, 255));
    editor->SetTexture(*source);
    // The tap must change only the editor's own pixels; sharing them with `source` would alter the
    // caller's picture with each stroke.
    Tap(At(1, 1));
    EXPECT_EQ(source->GetPixel32(1, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(Pixel(1, 1), kRed32);
}
