/*
 * Drives a running board with tiles placed at chosen heights and checks how presses are judged and
 * scored. A test builds its chart with BuildRows, which leaves the board standing still, then
 * moves a row to an exact height with PlaceRow and either asks the board for the judgement or
 * presses the tile. Points, combo and texts are read back from the manager, which carries them
 * from one press to the next.
 */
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
