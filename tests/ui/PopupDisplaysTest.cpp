/*
 * Checks what the player sees when jewels or EXP arrive: the jewels flying to the counter, the
 * level-up popup with its rewards, the animated EXP bar and the item popup. A gain changes the
 * player's record at once, while the displays catch up over the following frames, so the tests
 * compare the two at chosen moments. Frames are 0.02 s long, and the waits are picked to fall
 * before, during or after an animation. The player starts with 100 jewels at level 1 with no EXP,
 * unless a test writes the record itself.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/TileData.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/ui/PopupFixture.h"
#include "ui/JewelText.h"
#include "ui/PopupItemGet.h"
#include "ui/PopupLevelUp.h"
#include "ui/RewardInfoUI.h"
#include "ui/UserLevelSlider.h"

namespace {
using JewelFlyInTest = PopupFixture;
using LevelUpTest = PopupFixture;

// The number on the counter, which lags behind the player's balance while jewels are in flight.
int Shown() {
    return JewelMainUI::Instance()->jewelText->GetCurrentTextInt();
}
}  // namespace

TEST_F(JewelFlyInTest, AHundredJewelsFlyThirtyTimesAndTheCounterLandsOnTheBalance) {
    scene->OnSceneShow();
    JewelMainUI* jewel = JewelMainUI::Instance();
    Frames(1);
    ASSERT_EQ(Shown(), 100);
    recorder.Clear();
    // Arrival frames are counted from here, so the first one measures the flight time itself.
    const int startFrame = Time::frameCount();
    player->GainJewel(100, EarnedBy::Game_Reward, 0.5f, 0.3f, 0);
    // A gain sends one effect per jewel up to 30: 5 jewels fly as 5, while 40 or 100 fly as 30.
    EXPECT_EQ(EffectManager::Instance()->PlayingCount(), 30);
    EXPECT_EQ(jewel->remainJewelEffectCount, 30);
    EXPECT_TRUE(jewel->isPlayingAnimation);
    EXPECT_EQ(jewel->LayerDepth(), JewelMainUI::kOverlapDepth) << "raised above everything while jewels fly";
    EXPECT_EQ(Shown(), 100) << "the counter waits for the jewels";

    // Both requests come in mid-flight and must neither hide nor lower the counter; the layer
    // falls back only after the last arrival.
    jewel->HideJewel();
    jewel->SetJewelLayer(false);
    EXPECT_TRUE(jewel->IsShown()) << "hide and layer requests wait for the last jewel";
    EXPECT_EQ(jewel->LayerDepth(), JewelMainUI::kOverlapDepth);

    std::vector<int> shown;
    std::vector<int> arrivalFrames;
    // The last jewel is due about 30 + 29 × 3 = 117 frames after the gain, so 150 leaves some room
    // and still ends the loop if the animation never does.
    for (int f = 0; f < 150 && jewel->isPlayingAnimation; ++f) {
        const int before = Shown();
        Frames(1);
        if (Shown() != before) {
            shown.push_back(Shown());
            arrivalFrames.push_back(Time::frameCount() - startFrame);
        }
    }
    ASSERT_EQ(shown.size(), 30u) << "every arrival moves the counter";
    // The uneven shares may round up or down, but the counter must never step back and must end
    // exactly on 100 + 100.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 200);
    EXPECT_EQ(recorder.CountOf("sfx_jewel"), 30);
    // 0.06 s apart on the 0.02 s clock: three frames each, give or take the rounding of one wait.
    for (size_t i = 1; i < arrivalFrames.size(); ++i) {
        EXPECT_GE(arrivalFrames[i] - arrivalFrames[i - 1], 2);
        EXPECT_LE(arrivalFrames[i] - arrivalFrames[i - 1], 4);
    }
    // The rounding of single waits must not add up: 29 gaps of three frames make 87, within one
    // frame overall.
    EXPECT_NEAR(arrivalFrames.back() - arrivalFrames.front(), 29 * 3, 1);
    EXPECT_NEAR(arrivalFrames.front(), 0.6 / 0.02, 2) << "the first lands after its 0.6 s flight";
    // Each arrival covers its share of what was left: about a thirtieth at first.
    EXPECT_NEAR(shown.front(), 103, 1);
    EXPECT_FALSE(jewel->isPlayingAnimation);
    EXPECT_EQ(jewel->remainJewelEffectCount, 0);
    EXPECT_EQ(jewel->LayerDepth(), JewelMainUI::kNormalDepth) << "the scene's placement is back";
}

TEST_F(JewelFlyInTest, SpendingDuringTheFlightJumpsTheCounter) {
    scene->OnSceneShow();
    Frames(1);
    player->GainJewel(100, EarnedBy::Game_Reward, 0.5f, 0.3f, 0);
    // Falls between the first arrival at about 0.6 s and the last at about 2.3 s, so the counter
    // is somewhere on its way.
    Seconds(1.0);
    const int mid = Shown();
    ASSERT_GT(mid, 100);
    ASSERT_LT(mid, 200);
    // Affordable because the record already holds 200, whatever the counter shows; 200 - 150
    // leaves 50.
    player->UseJewel(150, ConsumedBy::Unlock_Song);
    EXPECT_EQ(Shown(), 50) << "at once, not after the flight";
    // Long enough for the jewels still in the air to land; none of them may move the counter off
    // 50.
    Seconds(3);
    EXPECT_EQ(Shown(), 50);
    EXPECT_FALSE(JewelMainUI::Instance()->isPlayingAnimation);
}

TEST_F(JewelFlyInTest, OverlappingGainsCountUpTogetherAndNothingFliesForNoGain) {
    scene->OnSceneShow();
    Frames(1);
    JewelMainUI* jewel = JewelMainUI::Instance();
    player->GainJewel(0, EarnedBy::Game_Reward, 0.5f, 0.3f, 0);
    EXPECT_EQ(EffectManager::Instance()->PlayingCount(), 0);
    EXPECT_FALSE(jewel->isPlayingAnimation);
    EXPECT_EQ(jewel->LayerDepth(), JewelMainUI::kNormalDepth) << "layers unchanged";

    player->GainJewel(5, EarnedBy::Game_Reward, 0.2f, 0.2f, 0);
    Seconds(0.3);
    player->GainJewel(40, EarnedBy::Level_Up, 0.8f, 0.2f, 0.5f);
    // 5 from the first gain, none of which has landed after 0.3 s, plus 30 for the second gain of
    // 40.
    EXPECT_EQ(jewel->remainJewelEffectCount, 35);
    Seconds(4);
    // 100 + 5 + 40: the two flights share one counter and neither overwrites the other's part.
    EXPECT_EQ(Shown(), 145);
    EXPECT_EQ(jewel->remainJewelEffectCount, 0);
}

TEST_F(LevelUpTest, CrossingTwoLevelsOpensOnePopupForTheHigherLevel) {
    SetLevels({{2, {RewardData(RewardType::Jewel, 50)}}, {3, {RewardData(RewardType::Jewel, 7)}}});
    // Counts the event per gain, not per level crossed, so a gain over two levels must still leave
    // it at 1.
    int levelUps = 0;
    player->AddEvent(PlayerDataManager::EventType::Level_Up,
                     DataChangeEvent(nullptr, 1, [&] { ++levelUps; }));
    std::vector<std::string> lines;
    PopupManager::SetTraceCallback([&](const std::string& line) { lines.push_back(line); });
    // Level 1 needs 30 and level 2 needs 40, so the gain crosses both and leaves 5 in level 3.
    player->GainEXP(30 + 40 + 5);
    EXPECT_EQ(player->GetLevel(), 3);
    EXPECT_EQ(player->GetExp(), 5);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"open PopupLevelUp"}));
    auto* popup = dynamic_cast<PopupLevelUp*>(popups->GetCurrentPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textLevel->text, "3");
    // Only level 3's reward is listed; level 2's jewels appear neither here nor in the final
    // balance of 100 + 7.
    ASSERT_EQ(popup->rewardUIList.size(), 1u);
    EXPECT_EQ(popup->rewardUIList[0]->textAmount->text, "x7");
    Seconds(0.5);
    popup->OnPopupClose();
    Seconds(3);
    EXPECT_EQ(player->GetJewelCount(), 107) << "the skipped level's 50 jewels are not granted";
}

TEST_F(LevelUpTest, JewelsAreGrantedWhenTheOpeningEndsAndExpWhenItCloses) {
    SetLevels({{2, {RewardData(RewardType::Jewel, 20), RewardData(RewardType::Exp, 10)}}});
    recorder.Clear();
    // Exactly what level 1 needs, so the player enters level 2 with 0 EXP and the reward's 10 can
    // be told apart later.
    player->GainEXP(30);
    auto* popup = dynamic_cast<PopupLevelUp*>(popups->GetCurrentPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(recorder.CountOf("sfx_level_up_and_item_get"), 1);
    ASSERT_EQ(popup->rewardUIList.size(), 2u);
    EXPECT_EQ(popup->rewardUIList[1]->textAmount->text, "x10");
    EXPECT_EQ(player->GetJewelCount(), 100) << "nothing before the opening ends";
    // Outlasts the opening animation, at whose end the jewels are granted.
    Seconds(0.4);
    EXPECT_EQ(player->GetJewelCount(), 120);
    EXPECT_EQ(player->GetExp(), 0) << "the EXP waits for the close";
    EXPECT_EQ(JewelMainUI::Instance()->LayerDepth(), JewelMainUI::kOverlapDepth);
    EXPECT_EQ(UserLevelMainUI::Instance()->LayerDepth(), JewelMainUI::kOverlapDepth);

    // Covered and uncovered again: the opening replays, but the jewels came once.
    popups->Open(PopupType::PopupNotice);
    popups->Close();
    Seconds(0.4);
    EXPECT_EQ(player->GetJewelCount(), 120);

    popup->OnPopupClose();
    // Granted within the close call itself. 10 is short of the 40 that level 2 needs, so no
    // further popup opens.
    EXPECT_EQ(player->GetExp(), 10);
    EXPECT_EQ(popups->OpenCount(), 0);
    Seconds(3);
    EXPECT_EQ(Shown(), 120);
}

TEST_F(LevelUpTest, AnExpRewardThatLevelsUpAgainOpensTheNextPopup) {
    // The 40 EXP is just what level 2 needs, so handing out the reward is itself a level-up.
    SetLevels({{2, {RewardData(RewardType::Exp, 40)}}, {3, {RewardData(RewardType::Jewel, 9)}}});
    player->GainEXP(30);
    Seconds(0.4);
    popups->GetCurrentPopup()->OnPopupClose();
    // No frame has run since the close: the EXP, the new level and the next popup all come out of
    // that one call.
    EXPECT_EQ(player->GetLevel(), 3);
    auto* next = dynamic_cast<PopupLevelUp*>(popups->GetCurrentPopup());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->textLevel->text, "3");
    Seconds(0.4);
    EXPECT_EQ(player->GetJewelCount(), 109);
}

TEST_F(LevelUpTest, TheAnimatedBarFillsOncePerLevelCrossed) {
    // Placed in the record before the scene is shown, so the bar starts at level 3 without
    // animating up to it.
    player->userData.levelData.userLevel = 3;
    player->userData.levelData.userExp = 10;
    scene->OnSceneShow();
    Frames(1);
    UserLevelSlider* slider = UserLevelMainUI::Instance()->slider.get();
    ASSERT_EQ(slider->textLevel->text, "3");
    ASSERT_FLOAT_EQ(slider->sliderExp->maxValue(), 50);
    std::vector<std::string> levelsShown;
    // 40 fills the rest of level 3 (10 of 50), 60 fills level 4, and 12 remain in level 5, which
    // needs 70.
    player->GainEXP(40 + 60 + 12);  // 3 -> 5 with 12 of 70
    popups->CloseAllPopup();
    for (int f = 0; f < 200; ++f) {
        Frames(1);
        // Notes a level only when the text changes, so a bar jumping straight from 3 to 5 would
        // leave out the "4".
        if (levelsShown.empty() || levelsShown.back() != slider->textLevel->text)
            levelsShown.push_back(slider->textLevel->text);
    }
    EXPECT_EQ(levelsShown, (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_FLOAT_EQ(slider->sliderExp->maxValue(), 70);
    EXPECT_FLOAT_EQ(slider->sliderExp->value(), 12);
    EXPECT_EQ(slider->textExp->text, "12 / 70");
}

TEST_F(LevelUpTest, TheExpCountUnderTheBarReadsTheExpAndWhatTheLevelNeeds) {
    struct Case {
        int level, exp;
        const char* shown;
    };
    // The fixture's table holds levels 1 to 6, level n needing 20 + 10 n.
    const Case cases[] = {{1, 0, "0 / 30"}, {3, 10, "10 / 50"}, {6, 79, "79 / 80"}, {7, 5, "5"}};
    scene->OnSceneShow();
    Frames(1);
    UserLevelSlider* slider = UserLevelMainUI::Instance()->slider.get();
    // Level 3 needs 20 + 10 × 3 = 50, hence "10 / 50". Level 7 lies past the table, so there is no
    // need to show and the EXP stands alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        player->userData.levelData.userLevel = c.level;
        player->userData.levelData.userExp = c.exp;
        // Shown again, the display reads the record afresh.
        slider->gameObject()->SetActive(false);
        slider->gameObject()->SetActive(true);
        EXPECT_EQ(slider->textExp->text, c.shown);
    }
}

TEST_F(LevelUpTest, TheExpCountClimbsWithTheAnimatedBar) {
    scene->OnSceneShow();
    Frames(1);
    UserLevelSlider* slider = UserLevelMainUI::Instance()->slider.get();
    ASSERT_EQ(slider->textExp->text, "0 / 30");
    // Short of the 30 that level 1 needs, so the bar climbs without a level-up in between.
    player->GainEXP(24);
    std::vector<std::string> counts;
    for (int f = 0; f < 100; ++f) {
        Frames(1);
        if (counts.empty() || counts.back() != slider->textExp->text) counts.push_back(slider->textExp->text);
    }
    EXPECT_GT(counts.size(), 3u) << "the count moves with the fill, not in one jump";
    EXPECT_EQ(counts.back(), "24 / 30");
    // stoi stops at the space, so "12 / 30" reads as 12. Repeats were left out while collecting,
    // so each entry has to be strictly larger than the one before.
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_LT(std::stoi(counts[i - 1]), std::stoi(counts[i]));
}

TEST_F(LevelUpTest, ItemGetShowsTheSkinFifteenTimesOver) {
    TileData tile;
    tile.tileName = "Candy";
    recorder.Clear();
    auto* popup = popups->Open<PopupItemGet>(PopupType::PopupItemGet);
    ASSERT_NE(popup, nullptr);
    popup->SetData(tile);
    // Fatal on purpose, as the sprite is dereferenced on the next line.
    ASSERT_NE(tile.GetSprite(), nullptr);
    const Rect r = tile.GetSprite()->rect();
    // The picture takes its size from the sprite's own rectangle: one of 16 × 16 would be shown at
    // 240 × 240.
    EXPECT_EQ(popup->imageItem->transform()->sizeDelta, (Vector2{r.width * 15, r.height * 15}));
    EXPECT_EQ(popup->textDesc->text, "You got a new tile!");
    EXPECT_EQ(recorder.CountOf("sfx_level_up_and_item_get"), 1);
}
