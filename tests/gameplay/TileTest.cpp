/*
 * Drives tiles through a real board and checks how they react to presses, holds, misses and reuse.
 * A test builds a board from a small chart, starts the run, fixes the tempo or freezes the board,
 * places a row at a known height, then sends pointer input and steps frames before reading the
 * tile's state. Order matters: tile pointers come from the board just built, and tests that loop
 * over cases shut the runtime down or set the tiles up again between rounds.
 */
#include "data/LocalizingStringManager.h"
#include "gameplay/TileFail.h"
#include "gameplay/TileLong.h"
#include "gameplay/TileNormalBig.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/gfx/Sprite.h"
#include "progression/PlayerDataManager.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {
class GameplayTileTest : public GameplayFixture {
protected:
    // A long tile of four rows on row 3, then a normal tile far above.
    void BuildLong() {
        // A row lasts 0.25, so the length 1.0 gives four rows. The last note, 27 rows higher, is
        // still far above the judgement line when a 45-frame hold ends, so it can't be missed
        // meanwhile.
        Build(AddChart({{"C0", RowTime(3), 1.0}, {"C4", RowTime(3)}, {"C0", RowTime(30)}}));
        StartRun();
        hold = dynamic_cast<TileLong*>(NoteTiles().at(0));
        ASSERT_NE(hold, nullptr);
        ASSERT_EQ(hold->GetTileLength(), 4);
        board->currentBPM = board->goalBPM = 120;  // a steady tempo: 0.02 scaled units a frame
        PlaceRow(3, 135);                          // its first row centred on the judgement line
    }
    float FillHeight() const { return hold->touchImage->size().y; }
    TileLong* hold = nullptr;
};
}  // namespace

TEST_F(GameplayTileTest, HoldPointsFollowTheScaledTimeHeld) {
    struct Case {
        const char* what;
        int releaseAfterFrames;  // -1: held to the end
        int points;
    };
    // Down itself runs one frame, so 14 more make 15 steps of 0.02, or 0.3 units. That is just
    // over one 0.25 row and earns 2 points; a full hold earns one point for each of the four rows.
    const Case cases[] = {
        {"released at once", 0, 1}, {"released after 0.3 scaled units", 14, 2}, {"held to the end", -1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildLong();
        Down(hold->col, 3);
        ASSERT_TRUE(hold->isTouching);
        EXPECT_TRUE(hold->IsGlowing());
        if (c.releaseAfterFrames >= 0) {
            Frames(c.releaseAfterFrames);
            Up();
        } else {
            // Starts at 1 for the frame that Down has run. The limit of 200 keeps a hold that
            // fails to end from hanging the test.
            int frames = 1;
            while (hold->isTouching && frames < 200) {
                Frames(1);
                ++frames;
            }
            // 44 steps of 0.02 pass the 0.875 units of a four-row hold; the 45th ends it.
            EXPECT_EQ(frames, 45);
            // The finger lifts after the hold has ended by itself, and this late release must not
            // change the 4 points.
            Up();
        }
        EXPECT_FALSE(hold->isTouching);
        EXPECT_FALSE(hold->IsGlowing());
        EXPECT_EQ(hold->resultScore, c.points);
        EXPECT_EQ(hold->textScore->text, std::string("+").append(std::to_string(c.points)));
        EXPECT_TRUE(hold->textScore->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(hold->GetGroupAlpha(), 0.3f);
        Runtime::Get().Shutdown();
    }
}

TEST_F(GameplayTileTest, FillRisesWithTheBoardWhileHoldSpeedIsReadOnceAtThePress) {
    BuildLong();
    EXPECT_FLOAT_EQ(FillHeight(), 0);
    Down(hold->col, 3);
    // 21.6 units. The bar begins at 135, half a row, because the judgement line crosses the middle
    // of the first row; the press frame adds one step, giving 156.6.
    const float step = 0.02f * 270 * 4;  // the board's move per frame at tempo 120
    EXPECT_FLOAT_EQ(FillHeight(), 135 + step);
    Frames(2);
    EXPECT_NEAR(FillHeight(), 135 + 3 * step, 0.01f);
    // A speed-up mid-hold: the bar keeps pace with the faster board, the hold still lasts 45 frames.
    board->currentBPM = board->goalBPM = 132;
    Frames(1);
    EXPECT_NEAR(FillHeight(), 135 + 3 * step + step * 1.1f, 0.01f);
    // One frame from Down, two at the old tempo and one at the new. If the hold followed the new
    // tempo at 0.022 a frame, it would end about three frames early.
    int frames = 4;
    while (hold->isTouching && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 45);
    // Without a limit the bar would reach about 135 + 3 * 21.6 + 42 * 23.76 = 1198, so this shows
    // that it stops at the tile's height of 1080.
    EXPECT_LE(FillHeight(), 4 * 270.0f);
    EXPECT_EQ(hold->resultScore, 4);
}

TEST_F(GameplayTileTest, ReusedLongTileStartsAfresh) {
    BuildLong();
    Tap(hold->col, 3);
    ASSERT_FALSE(hold->textScore->text.empty());
    ObjectGenerator::Instance()->UnActiveObject(hold->gameObject());
    // The pool hands the same object out for the next long tile.
    hold->gameObject()->SetActive(true);
    // The tap left a pressed flag, a faded group, a visible score text and a partly filled bar.
    // SetData has to clear them, or the next long tile would appear already played.
    hold->SetData({}, 1, 9, 2);
    EXPECT_FALSE(hold->isClearTile);
    EXPECT_FALSE(hold->isTouching);
    EXPECT_FLOAT_EQ(hold->GetGroupAlpha(), 1);
    EXPECT_TRUE(hold->textScore->text.empty());
    EXPECT_FALSE(hold->textScore->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(FillHeight(), 0);
}

TEST_F(GameplayTileTest, NormalTileIsPressedOnceAndFades) {
    Build(AddChart({{"C0", RowTime(3)}, {"C4", RowTime(3)}, {"C0", RowTime(8)}}));
    StartRun();
    Freeze();
    Tile* tile = NoteTiles().at(0);
    EXPECT_FLOAT_EQ(tile->GetGroupAlpha(), 1);
    Tap(tile->col, 3);
    EXPECT_TRUE(tile->isClearTile);
    EXPECT_FLOAT_EQ(tile->GetGroupAlpha(), 0.3f);
    const int score = manager->currentScore;
    EXPECT_GT(score, 0);
    // A second press on a cleared tile neither scores again nor counts as a wrong press, which
    // would end the run.
    Tap(tile->col, 3);
    EXPECT_EQ(manager->currentScore, score);
    EXPECT_TRUE(manager->isPlaying);
}

TEST_F(GameplayTileTest, TilesShowTheSelectedSkinOrCustomTile) {
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (player->GetCustomizeTileSlotCount() == 0) {
        player->userData.commonData.jewel = 1000;
        player->AddCustomTile();
    }
    ASSERT_GE(player->GetCustomizeTileSlotCount(), 1);
    Build(AddChart({{"C0", RowTime(3)}, {"C4", RowTime(3)}, {"C0", RowTime(4), 1.0}, {"C4", RowTime(4)}}));
    struct Case {
        const char* what;
        SelectTileType type;
        int index;
    };
    const Case cases[] = {{"first skin", SelectTileType::Completed, 0},
                          {"second skin", SelectTileType::Completed, 1},
                          {"custom tile", SelectTileType::Custom, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->SetSelectedTileIndex(c.type, c.index);
        manager->Init();  // a retry sets the tiles up again with the selection of now
        const std::shared_ptr<Sprite> expected = player->GetTileSprite(c.type, c.index);
        ASSERT_NE(expected, nullptr);
        // Lanes and tiles are looked up after Init in each round, so no pointer from the previous
        // setup is used.
        Tile* normal = TileAt(board->PutTilePosList()[0], 3);
        auto* hold = dynamic_cast<TileLong*>(TileAt(board->PutTilePosList()[1], 4));
        ASSERT_TRUE(normal && hold);
        EXPECT_EQ(normal->tileImage->sprite, expected);
        EXPECT_EQ(hold->tileImage->color, player->GetSelectedLongTileColor());
    }
    EXPECT_EQ(player->GetTileSprite(SelectTileType::Custom, 0)->texture(), player->GetCustomTileTexture(0));
}

TEST_F(GameplayTileTest, BigTileCoversTwoLanesAndItsPictureTheWholeTile) {
    // A length of 0.49, just short of two 0.25 rows, still gives two rows. With lanes 180 wide and
    // rows 270 high, the tile measures 360 by 540.
    Build(AddChart({{"F0", RowTime(3), 0.49}, {"C4", RowTime(3)}}));
    auto* big = dynamic_cast<TileNormalBig*>(NoteTiles().at(0));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetTileLength(), 2);
    EXPECT_EQ(big->transform()->size(), Vector2(360, 540));
    Vector3 tileCorners[4], imageCorners[4];
    big->transform()->GetWorldCorners(tileCorners);
    big->tileImage->transform()->GetWorldCorners(imageCorners);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tileCorners[i], imageCorners[i]);
    // It takes a press on its right half too.
    StartRun();
    Freeze();
    // Row 4 is the tile's upper row, so this press is off its starting cell in both directions.
    Tap(big->col + 1, 4);
    EXPECT_TRUE(big->isClearTile);
}

TEST_F(GameplayTileTest, StartTilesStartTheirModeAndRemoveEachOther) {
    PlayerDataManager::Instance()->ChangeBestScore(ModeType::Slow, 0, 42);
    // In Japanese the texts need the Japanese face, which the default text font is not.
    LocalizingStringManager::Instance()->SetLanguage(SystemLanguage::Japanese);
    Build(AddChart({{"C0", RowTime(3)}}, "110,4", "140,6"));
    TileStart* slow = StartTile(ModeType::Slow);
    TileStart* fast = StartTile(ModeType::Fast);
    const LocalizingStringManager* lang = LocalizingStringManager::Instance();
    EXPECT_EQ(slow->textGameMode->text, lang->GetLangValue("Game_Mode_Slow"));
    EXPECT_EQ(fast->textGameMode->text, lang->GetLangValue("Game_Mode_Fast"));
    EXPECT_EQ(slow->textBestScore->text, lang->GetLangValueParam("Tile_Start_Best_Score", 42LL));
    EXPECT_EQ(fast->textBestScore->text, lang->GetLangValueParam("Tile_Start_Best_Score", 0LL));
    // The comparisons above would also pass if both sides returned the same placeholder, so this
    // rules out a text containing "Key :".
    EXPECT_EQ(slow->textGameMode->text.find("Key :"), std::string::npos);
    for (const Text* text :
         {slow->textGameMode, slow->textBestScore, fast->textGameMode, fast->textBestScore})
        EXPECT_EQ(text->font, FontId::Japanese);
    Tap(fast->col, fast->row);
    EXPECT_TRUE(manager->isStartGame);
    EXPECT_EQ(manager->GetGameModeType(), ModeType::Fast);
    EXPECT_FLOAT_EQ(board->goalBPM, 150);
    EXPECT_FLOAT_EQ(fast->GetGroupAlpha(), 0.3f);
    EXPECT_EQ(StartTile(ModeType::Slow), nullptr);
    // The removed tile can still be read because its object is switched off, not destroyed.
    EXPECT_FALSE(slow->gameObject()->activeSelf());
    EXPECT_FALSE(manager->GetRunResult().cleared);
}

TEST_F(GameplayTileTest, StartTilePressedAfterTheRunStartedDoesNothing) {
    Build(AddChart({{"C0", RowTime(3)}}));
    TileStart* slow = StartTile(ModeType::Slow);
    // Set by hand, with no mode chosen, so the started flag alone has to make the tile ignore the
    // press.
    manager->isStartGame = true;
    PointerEventData event;
    slow->OnPointerDown(event);
    EXPECT_FALSE(slow->isClearTile);
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_FALSE(manager->currentMode.has_value());
}

TEST_F(GameplayTileTest, MissedTileBlinksFourTimesAndStaysVisible) {
    Build(AddChart({{"C0", RowTime(3)}, {"C0", RowTime(9)}}));
    StartRun();
    Freeze();
    Tile* tile = NoteTiles().at(0);
    PlaceRow(3, -271);
    Frames(2);  // the start tile goes, then the miss
    ASSERT_FALSE(manager->isPlaying);
    std::vector<float> alphas;
    for (int i = 0; i < 85; ++i) {
        alphas.push_back(tile->GetGroupAlpha());
        Frames(1);
    }
    int offs = 0;
    // Counts drops from fully visible to fully hidden, which relies on the blink jumping between
    // exactly 1 and 0.
    for (size_t i = 1; i < alphas.size(); ++i)
        if (alphas[i] == 0 && alphas[i - 1] == 1) ++offs;
    EXPECT_EQ(offs, 4);
    EXPECT_FLOAT_EQ(alphas.front(), 1);
    EXPECT_FLOAT_EQ(tile->GetGroupAlpha(), 1);
}

TEST_F(GameplayTileTest, FailMarkerBlinksAndEndsInvisible) {
    Build(AddChart({{"C0", RowTime(3)}, {"C0", RowTime(9)}}));
    StartRun();
    Freeze();
    // The neighbouring lane, wrapping from 3 to 0, is empty on this row, so the tap is a wrong
    // press.
    const int lane = (NoteTiles().at(0)->col + 1) % 4;
    Tap(lane, 3);
    TileFail* marker = nullptr;
    for (int i = 0; i < board->gameObject()->childCount(); ++i)
        if (auto* f = board->gameObject()->GetChild(i)->GetComponent<TileFail>()) marker = f;
    ASSERT_NE(marker, nullptr);
    int ons = 0;
    float before = marker->tileImage->color.a;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        if (marker->tileImage->color.a > 0 && before == 0) ++ons;
        before = marker->tileImage->color.a;
    }
    EXPECT_EQ(ons, 3);  // visible at first, then three more times after going off
    EXPECT_FLOAT_EQ(marker->tileImage->color.a, 0);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
}

TEST_F(GameplayTileTest, ReleasingALongTileDropsItsNotesNotYetPlayed) {
    // The round without a release is the control: it proves that G4 would have sounded within the
    // same frames.
    for (bool release : {true, false}) {
        Build(AddChart(
            {{"C0", RowTime(3), 1.0}, {"C4", RowTime(3)}, {"G4", RowTime(3) + 0.5}, {"C0", RowTime(30)}}));
        StartRun();
        board->currentBPM = board->goalBPM = 120;
        PlaceRow(3, 135);
        Tile* t = NoteTiles().at(0);
        Down(t->col, 3);
        EXPECT_EQ(recorder.CountOf("C4"), 1);
        Frames(8);  // 0.18 units
        if (release) Up();
        // Brings the total to 39 steps, or 0.78 units: past G4 at 0.5 but short of the 0.875 at
        // which the hold would end by itself.
        Frames(30);
        EXPECT_EQ(recorder.CountOf("G4"), release ? 0 : 1);
        recorder.Clear();
        Runtime::Get().Shutdown();
    }
}
