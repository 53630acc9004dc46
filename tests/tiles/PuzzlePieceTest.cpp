/*
 * Checks how puzzle pieces are shared among the tile skins and when they are paid out. GainPuzzle
 * or a finished draw opens the piece popup with its pieces already dealt; jewels for surplus
 * pieces arrive once it has opened, and skin pieces when the reward is claimed or the popup is
 * closed. The tests set up the player's record directly, run frames to let animations pass, and
 * then read the balance, the unlock points and the logged events. Several end by claiming or
 * closing twice, since each piece may be paid only once.
 */
#include <string>

#include "data/GameSetting.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/tiles/TileFixture.h"
#include "tiles/PopupOpenPuzzle.h"
#include "tiles/PopupTileGacha.h"
#include "tiles/PuzzleRewardUI.h"

namespace {
class PuzzlePieceTest : public TileFixture {
protected:
    // Every puzzle skin but one out of the way: only skin 3 takes pieces, and it needs `need` more.
    void OnlySkin3Needs(int need) {
        // Works on the record by reference. Skin 3 costs 2 points, so a need of 2 sets its points
        // to 0 and a need of 1 sets them to 1. Skin 4 is marked as unlocked, which takes it out of
        // the draw.
        auto& entries = player->userData.contentData.CompleteTileData();
        entries[4].isUnlock = true;
        entries[3].collectedPoint = 2 - need;
    }
    // Gives null if another popup is in front, so callers check the result before using it.
    PopupOpenPuzzle* Gain(int pieces, EarnedBy by = EarnedBy::Level_Up) {
        player->GainPuzzle(pieces, by);
        return dynamic_cast<PopupOpenPuzzle*>(popups->GetCurrentPopup());
    }
    // Lists the pieces in board order: a skin's index for a skin piece, -1 for a piece that became
    // jewels.
    static std::vector<int> Indices(const PopupOpenPuzzle* popup) {
        std::vector<int> out;
        for (const auto& piece : popup->puzzleRewardUIList) out.push_back(piece->GetRewardIndex());
        return out;
    }
};

TEST_F(PuzzlePieceTest, PiecesBeyondASkinsNeedBecomeJewelsPaidOnceThePopupIsOpen) {
    OnlySkin3Needs(2);
    player->userData.commonData.jewel = 0;
    PopupOpenPuzzle* popup = Gain(3);
    ASSERT_NE(popup, nullptr);
    // Three pieces meet a need of two: the first two go to skin 3 and the third turns into jewels.
    EXPECT_EQ(Indices(popup), (std::vector<int>{3, 3, -1}));
    const PuzzleRewardUI* jewel = popup->puzzleRewardUIList[2].get();
    EXPECT_FALSE(jewel->imagePuzzleIcon->gameObject()->activeSelf());
    EXPECT_EQ(jewel->textAmount->text, "x10");
    EXPECT_TRUE(popup->puzzleRewardUIList[0]->imagePuzzleIcon->gameObject()->activeSelf());
    EXPECT_EQ(popup->puzzleRewardUIList[0]->textAmount->text, "");
    // Read before any frame has run, so it proves that the jewels are not paid at the moment the
    // popup is created.
    EXPECT_EQ(player->GetJewelCount(), 0);
    EXPECT_EQ(recorder.CountOf("sfx_puzzle_open"), 1);

    Frames(30);
    EXPECT_EQ(player->GetJewelCount(), GameSetting::puzzleBunusJewel);
    // The skin pieces are still outstanding here. They wait for the claim, unlike the jewels.
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(3), 0);
    // Neither the back key nor the dimmed background can drop the skin pieces.
    popups->CloseByBackBlock();
    EXPECT_EQ(popups->GetCurrentPopup(), popup);

    popup->CaimReward();
    // The second claim must change nothing; the balance and the single unlock event below would
    // show a double payment.
    popup->CaimReward();
    EXPECT_EQ(player->GetJewelCount(), GameSetting::puzzleBunusJewel);
    EXPECT_TRUE(player->IsCompleteTileUnlock(3));
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(3), 2);
    const auto unlocked = Named("TILE_UNLOCKED");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(Param(unlocked[0], "GET_TILE_WHERE"), "Level Up");
    // The unlock replaces the piece popup with the one that presents the new skin.
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupItemGet);
}

TEST_F(PuzzlePieceTest, WithNoSkinLeftEveryPieceIsAJewelPiece) {
    auto& entries = player->userData.contentData.CompleteTileData();
    entries[3].isUnlock = true;
    // Flag unset but the points already reach the price: no need left either.
    entries[4].collectedPoint = 3;
    player->userData.commonData.jewel = 0;
    PopupOpenPuzzle* popup = Gain(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Indices(popup), (std::vector<int>{-1, -1}));
    Frames(30);
    EXPECT_EQ(player->GetJewelCount(), 2 * GameSetting::puzzleBunusJewel);
    popup->CaimReward();
    // The skin stays at 3 points and is not unlocked, so the claim neither adds to it nor catches
    // up on the missing flag.
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(4), 3);
    EXPECT_TRUE(Named("TILE_UNLOCKED").empty());
}

TEST_F(PuzzlePieceTest, PiecesAreSpreadOverTheSkinsThatStillNeedThem) {
    // Skin 3 needs 2 and skin 4 needs 3: five pieces fill both exactly, whatever the draw.
    for (uint32_t seed : {1u, 7u, 99u}) {
        Random::InitState(seed);
        // Five blank entries undo the previous round. This is needed because closing the popup
        // pays its pieces, which would otherwise leave no need for the next seed.
        player->userData.contentData.CompleteTileData().assign(5, {});
        PopupOpenPuzzle* popup = Gain(5);
        ASSERT_NE(popup, nullptr);
        // Maps each skin's index to its number of pieces, here 2 + 3 = 5.
        EXPECT_EQ(popup->getPuzzleList, (std::map<int, int>{{3, 2}, {4, 3}}));
        popups->CloseAllPopup();
        Frames(20);
    }
}

TEST_F(PuzzlePieceTest, PiecesSitOnTheRing) {
    struct Case {
        int count;
        std::vector<Vector2> at;
    };
    // One piece sits in the centre and two lie side by side, 154 from it. Four stand on a circle
    // of radius 220, beginning at the top and going anticlockwise in quarter turns, so the order
    // of the list matters.
    const Case cases[] = {
        {1, {{0, 0}}},
        {2, {{-154, 0}, {154, 0}}},
        {4, {{0, 220}, {-220, 0}, {0, -220}, {220, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PopupOpenPuzzle* popup = Gain(c.count);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->puzzleRewardUIList.size(), c.at.size());
        // Also shows that no pieces from the previous round are left on the board.
        EXPECT_EQ(popup->rewardBoard->gameObject()->childCount(), c.count);
        for (size_t i = 0; i < c.at.size(); ++i) {
            const Vector3 p = popup->puzzleRewardUIList[i]->transform()->localPosition();
            EXPECT_NEAR(p.x, c.at[i].x, 0.01f);
            EXPECT_NEAR(p.y, c.at[i].y, 0.01f);
        }
        popups->CloseAllPopup();
        Frames(20);
    }
}

TEST_F(PuzzlePieceTest, NoPiecesShowAnEmptyBoardAndGrantNothing) {
    player->userData.commonData.jewel = 0;
    PopupOpenPuzzle* popup = Gain(3);
    ASSERT_NE(popup, nullptr);
    // Replaces the three pieces before they are paid, so the later checks also prove that the
    // replaced ones are dropped.
    popup->SetData(0, EarnedBy::ETC);
    EXPECT_EQ(popup->rewardBoard->gameObject()->childCount(), 0);
    Frames(30);
    popup->CaimReward();
    EXPECT_EQ(player->GetJewelCount(), 0);
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(3) + player->GetCompleteTileUnlockPoint(4), 0);
}

TEST_F(PuzzlePieceTest, DrawCostsItsPriceAndGivesOnePiece) {
    OnlySkin3Needs(2);
    popups->Open(PopupType::PopupTileGacha);
    Frames(30);
    auto* gacha = dynamic_cast<PopupTileGacha*>(popups->GetCurrentPopup());
    ASSERT_NE(gacha, nullptr);
    EXPECT_EQ(gacha->textJewelPrice->text, std::to_string(GameSetting::gachaJewelPrice));

    // One jewel short: nothing is spent and no piece comes.
    player->userData.commonData.jewel = GameSetting::gachaJewelPrice - 1;
    gacha->StartGacha();
    EXPECT_EQ(player->GetJewelCount(), GameSetting::gachaJewelPrice - 1);
    EXPECT_EQ(popups->GetCurrentPopup(), gacha);

    player->userData.commonData.jewel = GameSetting::gachaJewelPrice;
    gacha->StartGacha();
    // While the prize spins the popup stays, a second press does nothing, nothing is paid yet.
    EXPECT_TRUE(gacha->isGachaPlaying);
    // Neither call may have an effect during the spin. The balance afterwards equals one price, so
    // a second draw would show up in the checks below.
    gacha->OnPopupClose();
    gacha->StartGacha();
    EXPECT_EQ(popups->GetCurrentPopup(), gacha);
    EXPECT_EQ(player->GetJewelCount(), GameSetting::gachaJewelPrice);
    Frames(40);
    EXPECT_FALSE(gacha->isGachaPlaying);
    // The price is taken when the spin ends, not when it starts.
    EXPECT_EQ(player->GetJewelCount(), 0);
    ASSERT_EQ(Named("JEWEL_CONSUMED").size(), 1u);
    EXPECT_EQ(Param(Named("JEWEL_CONSUMED")[0], "CATEGORY"), "TileGotcha");
    auto* puzzle = dynamic_cast<PopupOpenPuzzle*>(popups->GetCurrentPopup());
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(Indices(puzzle), (std::vector<int>{3}));
    Frames(30);
    puzzle->CaimReward();
    // One of the two points needed, so nothing is unlocked and the draw popup comes back to the
    // front.
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(3), 1);
    EXPECT_EQ(popups->GetCurrentPopup(), gacha);
}

TEST_F(PuzzlePieceTest, TheDrawButtonLooksPressableOnlyWhenTheBalancePaysForADraw) {
    OnlySkin3Needs(2);
    popups->Open(PopupType::PopupTileGacha);
    Frames(30);
    auto* gacha = dynamic_cast<PopupTileGacha*>(popups->GetCurrentPopup());
    ASSERT_NE(gacha, nullptr);
    Button* draw = gacha->drawButton.get();
    ASSERT_NE(draw, nullptr);
    const CanvasGroup* look = draw->gameObject()->GetComponent<CanvasGroup>();
    ASSERT_NE(look, nullptr);
    struct Case {
        int jewels;
        bool pressable;
    };
    const int price = GameSetting::gachaJewelPrice;
    for (const Case& c : {Case{0, false}, Case{price - 1, false}, Case{price, true}, Case{price * 3, true}}) {
        SCOPED_TRACE(c.jewels);
        // The balance is changed behind the popup's back, so the button has to follow it within
        // one frame. One jewel below the price and the exact price test the limit from both sides.
        player->userData.commonData.jewel = c.jewels;
        Frames(1);
        EXPECT_EQ(draw->interactable, c.pressable);
        EXPECT_EQ(look->alpha < 1, !c.pressable);
    }
    // During a draw the button is not pressable but keeps its full look.
    gacha->StartGacha();
    Frames(1);
    // The last case left three times the price, so a lack of jewels cannot be the reason; the
    // running draw is.
    EXPECT_FALSE(draw->interactable);
    EXPECT_FLOAT_EQ(look->alpha, 1);
}

TEST_F(PuzzlePieceTest, PopupClosedWhileOpeningStillPaysEveryPieceOnce) {
    OnlySkin3Needs(1);
    player->userData.commonData.jewel = 0;
    PopupOpenPuzzle* popup = Gain(2);
    ASSERT_NE(popup, nullptr);
    // If the animation were already over, the jewels would have been paid the normal way and the
    // test would prove nothing.
    ASSERT_TRUE(popup->IsOpenAnimationPlaying());
    popups->CloseAllPopup();
    Frames(30);
    // One piece went to skin 3, which needed just one, and the other became jewels. Closing early
    // has to pay both kinds.
    EXPECT_EQ(player->GetJewelCount(), GameSetting::puzzleBunusJewel);
    EXPECT_TRUE(player->IsCompleteTileUnlock(3));
    popups->CloseAllPopup();
    popup->CaimReward();
    EXPECT_EQ(player->GetJewelCount(), GameSetting::puzzleBunusJewel);
    EXPECT_EQ(Named("TILE_UNLOCKED").size(), 1u);
}

TEST_F(PuzzlePieceTest, DrawCutShortCostsNothing) {
    popups->Open(PopupType::PopupTileGacha);
    Frames(30);
    auto* gacha = dynamic_cast<PopupTileGacha*>(popups->GetCurrentPopup());
    ASSERT_NE(gacha, nullptr);
    player->userData.commonData.jewel = GameSetting::gachaJewelPrice;
    gacha->StartGacha();
    // A scene change closes every popup mid-spin.
    popups->CloseAllPopup();
    // Longer than the 40 frames after which a full draw has been paid in the price test, so a
    // payment still pending would have come through by now.
    Frames(60);
    EXPECT_FALSE(gacha->isGachaPlaying);
    EXPECT_EQ(player->GetJewelCount(), GameSetting::gachaJewelPrice);
    EXPECT_EQ(popups->OpenCount(), 0);
}
}  // namespace
