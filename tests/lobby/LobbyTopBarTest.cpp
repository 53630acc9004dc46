/*
 * Checks that the top bar shows level, EXP and jewels on start and then follows the player's
 * events. Texts are read right after a gain or a spend, without a frame, while the EXP fill slides
 * and is given frames to arrive. The level table sets the bar's length: 30 EXP at level 1, 40 at
 * level 2.
 */
#include "platform/ui/Text.h"
#include "tests/lobby/LobbyFixture.h"

namespace {
using LobbyTopBarTest = LobbyFixture;
}  // namespace

TEST_F(LobbyTopBarTest, ShowsThePlayerDataWhenItStarts) {
    // Written straight into the data before the bar exists, so the values can only come from its
    // first read: 10 of 40 is 0.25.
    player->userData.levelData.userLevel = 2;
    player->userData.levelData.userExp = 10;
    BuildLobby();
    EXPECT_EQ(topBar->textLevel->text, "LEVEL 2");
    EXPECT_EQ(topBar->textExp->text, "10 / 40");
    EXPECT_FLOAT_EQ(topBar->expFraction(), 0.25f);
    EXPECT_FLOAT_EQ(topBar->expFill->anchorMax.x, 0.25f) << "no slide on the first show";
    EXPECT_EQ(topBar->textJewel->text, "120");
}

TEST_F(LobbyTopBarTest, FollowsJewelAndExpEvents) {
    BuildLobby();
    player->GainJewel(30, EarnedBy::Game_Reward, 0.5f, 0.5f, 0);
    EXPECT_EQ(topBar->textJewel->text, "150");
    player->UseJewel(100, ConsumedBy::Unlock_Song);
    EXPECT_EQ(topBar->textJewel->text, "50");

    player->GainEXP(15);
    EXPECT_EQ(topBar->textExp->text, "15 / 30");
    EXPECT_FLOAT_EQ(topBar->expFraction(), 0.5f);
    Frames(40);
    EXPECT_NEAR(topBar->expFill->anchorMax.x, 0.5f, 1e-3f) << "the bar slides to the new EXP";

    player->GainEXP(20);  // 35: level 2 with 5 of 40
    EXPECT_EQ(topBar->textLevel->text, "LEVEL 2");
    EXPECT_EQ(topBar->textExp->text, "5 / 40");
    Frames(1);
    // The fill stood at 0.5. Sliding down from there would still be above 0.125 for a while, so a
    // smaller value after one frame means it restarted at zero.
    EXPECT_LT(topBar->expFill->anchorMax.x, 0.125f) << "a new level fills its bar from empty";
    Frames(40);
    EXPECT_NEAR(topBar->expFill->anchorMax.x, 0.125f, 1e-3f);
}

TEST_F(LobbyTopBarTest, EmptyBarHidesItsFill) {
    BuildLobby();
    EXPECT_EQ(topBar->textExp->text, "0 / 30");
    EXPECT_FALSE(topBar->expFill->gameObject()->activeSelf());
    player->GainEXP(3);
    Frames(40);
    EXPECT_TRUE(topBar->expFill->gameObject()->activeSelf());
}

TEST_F(LobbyTopBarTest, ALevelWithoutARowShowsItsExpAndAnEmptyBar) {
    // With no row there is no EXP goal to divide by, so the text drops its second number and the
    // fraction stays 0.
    player->userData.levelData.userLevel = 9;  // the table stops at 6
    player->userData.levelData.userExp = 12;
    BuildLobby();
    EXPECT_EQ(topBar->textLevel->text, "LEVEL 9");
    EXPECT_EQ(topBar->textExp->text, "12");
    EXPECT_FLOAT_EQ(topBar->expFraction(), 0);
}

TEST_F(LobbyTopBarTest, StopsListeningWhenDestroyed) {
    BuildLobby();
    Text* jewel = topBar->textJewel.get();
    Text* level = topBar->textLevel.get();
    Text* exp = topBar->textExp.get();
    // Only the component goes: its texts stay and show whether anybody still writes to them.
    GameObject::Destroy(topBar);
    Frames(1);
    player->GainJewel(30, EarnedBy::Game_Reward, 0.5f, 0.5f, 0);
    // 35 EXP would reach level 2 with 5 of 40, so a bar still listening would change both the
    // level and the EXP text.
    player->GainEXP(35);
    EXPECT_EQ(jewel->text, "120");
    EXPECT_EQ(level->text, "LEVEL 1");
    EXPECT_EQ(exp->text, "0 / 30");

    // The whole lobby gone: the events find nobody (a call would reach freed memory).
    GameObject::Destroy(view.canvas->gameObject());
    Frames(1);
    player->GainJewel(1, EarnedBy::Game_Reward, 0.5f, 0.5f, 0);
    player->GainEXP(1);
    // 120 + 30 + 1: the gains still count with nobody listening.
    EXPECT_EQ(player->GetJewelCount(), 151);
}
