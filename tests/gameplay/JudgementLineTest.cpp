#include "gameplay/TileLong.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {
class GameplayJudgementTest : public GameplayFixture {
protected:
    // Normal tiles in lane order on rows 3.. (one per row), started and standing still.
    void BuildRows(int count, double longDuration = 0) {
        std::vector<ChartEntry> e;
        // Only the tile on row 3 can be long; a longDuration of 0 leaves it at 0.25 like the
        // others.
        for (int r = 3; r < 3 + count; ++r)
            e.push_back({"C0", RowTime(r), r == 3 && longDuration > 0 ? longDuration : 0.25});
        Build(AddChart(e));
        StartRun();
        Freeze();
    }
    Tile* OnRow(int row) const {
        for (Tile* t : NoteTiles())
            if (t->row == row) return t;
        return nullptr;
    }
    // Presses the tile on `row` with its first row's centre `offsetRows` tile heights above the line.
    void PressAt(int row, float offsetRows) {
        // A tile is 270 high and a centre at 135 counts as offset 0, so an offset of 0.3 puts the
        // centre at 216.
        PlaceRow(row, 135 + offsetRows * 270);
        Tile* t = OnRow(row);
        ASSERT_NE(t, nullptr);
        Tap(t->col, row);
        ASSERT_TRUE(t->isClearTile);
    }
};
}  // namespace

TEST_F(GameplayJudgementTest, JudgementByDistanceOfTheFirstRowFromTheLine) {
    BuildRows(1);
    Tile* t = OnRow(3);
    struct Case {
        float offsetRows;
        JudgementType expected;
    };
    // Perfect ends somewhere between 0.2 and 0.3 tile heights and Great between 0.4 and 0.5;
    // farther out the answer stays Cool, even at 3.
    const Case cases[] = {
        {0, JudgementType::Perfect},  {0.2f, JudgementType::Perfect}, {-0.2f, JudgementType::Perfect},
        {0.3f, JudgementType::Great}, {-0.3f, JudgementType::Great},  {0.4f, JudgementType::Great},
        {0.5f, JudgementType::Cool},  {-0.5f, JudgementType::Cool},   {3, JudgementType::Cool}};
    for (const Case& c : cases) {
        PlaceRow(3, 135 + c.offsetRows * 270);
        EXPECT_EQ(board->GetJudgement(t), c.expected) << "offset " << c.offsetRows;
    }
    EXPECT_FLOAT_EQ(board->GetJudgementLinePos(), 270);
    // The line's top edge is where the judgement measures.
    EXPECT_FLOAT_EQ(scene.judgementLine->offsetMax().y, 270);
}

TEST_F(GameplayJudgementTest, ComboRaisesPerfectsAndAnythingElseResetsIt) {
    BuildRows(6);
    struct Press {
        float offsetRows;
        int points;
        const char* judgement;
        const char* combo;
    };
    // The third and fourth Perfect in a row give 4 points instead of 3. The Great gives 2 and
    // clears the combo, so the last Perfect is back at x1 and 3 points: 3 + 3 + 4 + 4 + 2 + 3 =
    // 19.
    const Press presses[] = {{0, 3, "Perfect", "x1"}, {0.1f, 3, "Perfect", "x2"}, {-0.1f, 4, "Perfect", "x3"},
                             {0, 4, "Perfect", "x4"}, {0.3f, 2, "Great", ""},     {0, 3, "Perfect", "x1"}};
    int row = 3;
    for (const Press& p : presses) {
        const int before = manager->currentScore;
        PressAt(row++, p.offsetRows);
        EXPECT_EQ(manager->currentScore - before, p.points) << "row " << row - 1;
        EXPECT_EQ(manager->textJudgement->text, p.judgement);
        EXPECT_EQ(manager->textCombo->text, p.combo);
        EXPECT_EQ(manager->textScore->text, std::to_string(manager->currentScore));
    }
    const GameRunResult r = manager->GetRunResult();
    EXPECT_EQ(r.perfect, 5);
    EXPECT_EQ(r.great, 1);
    EXPECT_EQ(r.cool, 0);
    EXPECT_EQ(r.score, 19);
}

TEST_F(GameplayJudgementTest, CoolLongTileHeldToTheEndAddsItsHoldPoints) {
    BuildRows(2, 1.0);
    auto* hold = dynamic_cast<TileLong*>(OnRow(3));
    ASSERT_NE(hold, nullptr);
    // BuildRows left the board standing still, and the hold needs it moving to reach its end.
    board->currentBPM = board->goalBPM = 120;
    PlaceRow(3, 135 + 0.6f * 270);
    Down(hold->col, 3);
    EXPECT_EQ(manager->textJudgement->text, "Cool");
    EXPECT_EQ(manager->currentScore, 1);
    while (hold->isTouching) Frames(1);
    Up();
    // The Cool press gave 1 point and the finished hold adds 4; the hold does not start a combo.
    EXPECT_EQ(manager->currentScore, 1 + 4);
    EXPECT_EQ(manager->textScore->text, "5");
    EXPECT_EQ(manager->textCombo->text, "");
}

TEST_F(GameplayJudgementTest, LongTileIsJudgedByItsFirstRow) {
    BuildRows(2, 1.0);
    Tile* hold = OnRow(3);
    PlaceRow(3, 135);  // first row on the line, the tile's middle two rows higher
    EXPECT_EQ(board->GetJudgement(hold), JudgementType::Perfect);
}

TEST_F(GameplayJudgementTest, JudgementTextPopsFromHalfSizeAtEveryPress) {
    BuildRows(3);
    for (int row = 3; row <= 4; ++row) {
        PlaceRow(row, 135);
        Tile* t = OnRow(row);
        Input::PointerDown(1, BlockScreen(t->col, row));
        Frames(1);
        const RectTransform* rt = manager->textJudgement->transform();
        EXPECT_LT(rt->localScale.x, 0.9f) << "row " << row;
        Up();
        Frames(5);
        EXPECT_FLOAT_EQ(rt->localScale.x, 1.0f);
    }
}

// The board scrolls on between frames: a press that arrived part-way through a frame is judged where
// the board stood at that moment, not where the frame that handles it finds it.
TEST_F(GameplayJudgementTest, PressIsJudgedWhereTheBoardStoodWhenItArrived) {
    BuildRows(8);
    struct Case {
        double after;  // seconds after the board's last move (one frame is 0.02)
        float distance;
        const char* judgement;
    };
    const Case cases[] = {
        {0, 0.26f, "Great"},       // arrived with the frame the board was drawn in
        {0.01, 0.22f, "Great"},    // half a frame later: the board has scrolled 0.04 rows on
        {0.02, 0.18f, "Perfect"},  // just before the frame that handles it
        {0.5, 0.18f, "Perfect"},   // stamped past the handling frame: read as that frame
        {-0.01, 0.30f, "Great"},   // arrived before the last move (a key's finger lands a frame late)
    };
    int row = 3;
    for (const Case& c : cases) {
        board->currentBPM = board->goalBPM = 120;  // 4 rows a second
        Frames(1);
        PlaceRow(row, 135 + 0.26f * 270);
        Tile* t = OnRow(row);
        ASSERT_NE(t, nullptr);
        Input::PointerDown(1, BlockScreen(t->col, row), Time::timeAsDouble() + c.after);
        Frames(1);
        ASSERT_TRUE(t->isClearTile) << "after " << c.after;
        EXPECT_NEAR(board->GetJudgementDistance(t), c.distance, 1e-3f) << "after " << c.after;
        EXPECT_EQ(manager->textJudgement->text, c.judgement) << "after " << c.after;
        Up();
        ++row;
    }
    // A stamp from long ago counts from no further back than the look-back.
    EXPECT_NEAR(board->BoardYAt(Time::timeAsDouble() - 5),
                board->BoardY() + GameBoard::kPressLookBack * 4 * 270, 0.01f);
}

// A lane key's finger reaches the board in the frame after the key; it is judged at the key's moment.
TEST_F(GameplayJudgementTest, LaneKeyIsJudgedAtTheMomentOfTheKey) {
    BuildRows(2);
    board->currentBPM = board->goalBPM = 120;
    Frames(1);
    Tile* t = OnRow(3);
    PlaceRow(3, 135 + 0.26f * 270);
    const KeyCode key = GameInput::kLaneKeys[t->col];
    Input::KeyDown(key, Time::timeAsDouble() + 0.01);
    Frames(2);
    ASSERT_TRUE(t->isClearTile);
    EXPECT_NEAR(board->GetJudgementDistance(t), 0.22f, 1e-3f);
    Input::KeyUp(key);
    Frames(1);
}
