/*
 * Checks that the shared level and jewel displays sit over the slots the lobby's top bar keeps for
 * them, show the player's numbers and follow the bar when it moves. BuildLobby has to come first,
 * as it makes the slots; ShowDisplays then brings up the displays, and a frame or more runs before
 * their plates are compared with the slots. The last test follows a jewel gain from the player
 * data to the counter.
 */
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/JewelMainUI.h"
#include "ui/JewelText.h"
#include "ui/PlayerDataDisplays.h"
#include "ui/SceneClass.h"
#include "ui/UserLevelMainUI.h"
#include "ui/UserLevelSlider.h"

namespace {
using LobbyTopBarTest = LobbyFixture;

// Corner 0 is the lower left and corner 2 the upper right, which is enough for a rectangle that is
// not rotated.
Rect WorldRect(const RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
}  // namespace

TEST_F(LobbyTopBarTest, PinsTheSharedDisplaysOverItsSlotsOnEveryScreen) {
    for (const ScreenShape& s : kScreenShapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        UseScreen(s.w, s.h);
        // Level 2 asks for 40 EXP, so 10 fills a quarter of the bar and the count reads "10 / 40".
        player->userData.levelData.userLevel = 2;
        player->userData.levelData.userExp = 10;
        BuildLobby();
        SceneClass::ShowDisplays();
        DrawFrames(2);
        UserLevelMainUI* level = UserLevelMainUI::Instance();
        JewelMainUI* jewel = JewelMainUI::Instance();
        const Rect levelSlot = WorldRect(view.levelSlot.get());
        const Rect levelPlate = WorldRect(level->levelPlate.get());
        // The level plate is tied to its slot by left edge, top and width; its height may differ.
        EXPECT_NEAR(levelPlate.xMin(), levelSlot.xMin(), 1);
        EXPECT_NEAR(levelPlate.yMax(), levelSlot.yMax(), 1);
        EXPECT_NEAR(levelPlate.width, levelSlot.width, 1);
        const Rect jewelSlot = WorldRect(view.jewelSlot.get());
        const Rect jewelPlate = WorldRect(jewel->jewelPlate.get());
        // The jewel plate is tied by its right edge and its middle height, so its width is left
        // open.
        EXPECT_NEAR(jewelPlate.xMax(), jewelSlot.xMax(), 1);
        EXPECT_NEAR(jewelPlate.center().y, jewelSlot.center().y, 1);

        EXPECT_EQ(level->slider->textLevel->text, "2");
        EXPECT_NEAR(level->slider->sliderExp->normalizedValue(), 0.25f, 1e-4f);
        EXPECT_EQ(level->slider->textExp->text, "10 / 40");
        // The count sits under the bar, inside the plate, and its text fits its line.
        const Rect bar = WorldRect(level->slider->sliderExp->transform());
        const Rect count = WorldRect(level->slider->textExp->transform());
        EXPECT_LE(count.yMax(), bar.yMin() + 0.5f);
        EXPECT_GE(count.yMin(), levelPlate.yMin() - 0.5f);
        EXPECT_GE(count.xMin(), bar.xMin() - 0.5f);
        EXPECT_LE(count.xMax(), bar.xMax() + 0.5f);
        EXPECT_EQ(jewel->jewelText->GetCurrentTextInt(), 120);
    }
}

TEST_F(LobbyTopBarTest, FollowsTheLayoutWhenTheBarMoves) {
    BuildLobby();
    SceneClass::ShowDisplays();
    // Frames and not DrawFrames, because without UseScreen there is no backend to draw with.
    Frames(1);
    // Moved after the displays have settled, so the plate matches only if it is placed again later
    // than the first time.
    view.topBar->anchoredPosition = view.topBar->anchoredPosition + Vector2{0, -60};
    Frames(1);
    EXPECT_NEAR(WorldRect(UserLevelMainUI::Instance()->levelPlate.get()).yMax(),
                WorldRect(view.levelSlot.get()).yMax(), 1);
}

TEST_F(LobbyTopBarTest, JewelsFlyIntoTheCounterOverTheLobby) {
    UseScreen(720, 1280);
    // Connected before the gain, which is made on the player data alone and names no display.
    PlayerDataDisplays::ConnectHooks();
    BuildLobby();
    SceneClass::ShowDisplays();
    DrawFrames(2);
    player->GainJewel(100, EarnedBy::Game_Reward, 0.5f, 0.35f, 0);
    DrawFrames(45);  // the first jewels have landed, the rest are on the way
    JewelMainUI* jewel = JewelMainUI::Instance();
    EXPECT_TRUE(jewel->isPlayingAnimation);
    // The counter rises as jewels land: from 120 towards 120 + 100 = 220, so part way it must lie
    // strictly between the two.
    const int shown = jewel->jewelText->GetCurrentTextInt();
    EXPECT_GT(shown, 120);
    EXPECT_LT(shown, 220);
    // Read while the animation runs, when the display has to be at its overlap depth above the
    // lobby.
    EXPECT_EQ(jewel->LayerDepth(), JewelMainUI::kOverlapDepth);
    SaveScreenshotIfAsked(backend->renderer(), "lobby_jewel_fly_in");
    DrawFrames(100);
    // The total must be exact once all have landed, with nothing lost to rounding in the shares.
    EXPECT_EQ(jewel->jewelText->GetCurrentTextInt(), 220);
    EXPECT_FALSE(jewel->isPlayingAnimation);
}
