/*
 * Checks the ways a locked skin opens: paying jewels, watching adverts to the end, or gaining
 * points elsewhere. A test opens the collection, works a row's unlock control and reads the
 * outcome from the player's record, the lock text, the events and the popup on top. The skins
 * differ by index: 0 is free, 1 costs 100 jewels, 2 takes three adverts, 3 is a puzzle skin
 * needing two points and 4 needs three points. Adverts are played by hand: UnlockTile starts one,
 * the reward and close callbacks follow, and a few frames run before the points are read.
 */
#include <string>

#include "lobby/LockInfoUI.h"
#include "platform/ui/Text.h"
#include "tests/tiles/TileFixture.h"
#include "ui/PopupItemGet.h"

namespace {
class TileUnlockTest : public TileFixture {};

TEST_F(TileUnlockTest, JewelSkinOpensWhenThePriceIsExactlyMetAndSaysSoBelow) {
    struct Case {
        int jewels;
        bool unlocks;
    };
    // One jewel short and the exact price: the pair fixes the comparison as "at least the price".
    for (const Case c : {Case{99, false}, Case{100, true}}) {
        SCOPED_TRACE(c.jewels);
        // Both passes share one player, so the skins, the balance and the events are all reset
        // here; otherwise the first pass would leak into the second.
        player->userData.contentData.CompleteTileData().assign(5, {});
        player->userData.commonData.jewel = c.jewels;
        events->events.clear();
        PopupTileSelect* popup = OpenCollection();
        ASSERT_NE(popup, nullptr);
        TileListScrollItem* row = Row(popup, 1);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->lockUI->gameObject()->activeSelf());
        EXPECT_EQ(row->lockUI->textAmount->text, "100");
        row->UnlockTile();
        EXPECT_EQ(player->IsCompleteTileUnlock(1), c.unlocks);
        // A refused purchase takes nothing: 99 stays 99, while 100 drops to 0 and is recorded as
        // 100 points towards the skin.
        EXPECT_EQ(player->GetJewelCount(), c.unlocks ? 0 : c.jewels);
        EXPECT_EQ(player->GetCompleteTileUnlockPoint(1), c.unlocks ? 100 : 0);
        EXPECT_EQ(row->lockUI->gameObject()->activeSelf(), !c.unlocks);
        const auto unlocked = Named("TILE_UNLOCKED");
        ASSERT_EQ(unlocked.size(), c.unlocks ? 1u : 0u);
        if (c.unlocks) {
            EXPECT_EQ(Param(unlocked[0], "GET_TILE_WHERE"), "Use Jewel");
            ASSERT_EQ(Named("JEWEL_CONSUMED").size(), 1u);
            EXPECT_EQ(Param(Named("JEWEL_CONSUMED")[0], "CATEGORY"), "Unlock Tile");
            EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupItemGet);
        } else {
            EXPECT_TRUE(Named("JEWEL_CONSUMED").empty());
            EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupNotice) << "too few jewels are said";
        }
        // Closes the collection along with the notice or reward on top of it, so the next pass
        // starts from an empty stack.
        popups->CloseAllPopup();
        Frames(20);
    }
}

TEST_F(TileUnlockTest, AdSkinCountsOnlyAdvertsWatchedToTheEnd) {
    PopupTileSelect* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    TileListScrollItem* row = Row(popup, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lockUI->textAmount->text, "0 / 3");

    // Closed before the end: no point.
    ads->rewarded.loaded = true;
    row->UnlockTile();
    EXPECT_EQ(ads->rewarded.shows, 1);
    // Only the close callback fires, without the reward one, which is how an advert broken off
    // early looks.
    ads->rewarded.OnAdClosed();
    Frames(2);
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(2), 0);

    // One full viewing: the reward arrives before the close, and the frames let the result reach
    // the record. The loaded flag is set afresh for each showing.
    auto watch = [&] {
        ads->rewarded.loaded = true;
        row->UnlockTile();
        ads->rewarded.OnAdRewarded();
        ads->rewarded.OnAdClosed();
        Frames(2);
    };
    watch();
    watch();
    // Had the broken-off advert counted, this would read 3 and the skin would already be open.
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(2), 2);
    EXPECT_FALSE(player->IsCompleteTileUnlock(2));
    EXPECT_EQ(row->lockUI->textAmount->text, "2 / 3");
    EXPECT_TRUE(Named("TILE_UNLOCKED").empty());

    watch();
    EXPECT_TRUE(player->IsCompleteTileUnlock(2));
    const auto unlocked = Named("TILE_UNLOCKED");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(Param(unlocked[0], "GET_TILE_WHERE"), "Reward AD");
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupItemGet);
    EXPECT_FALSE(row->lockUI->gameObject()->activeSelf());
}

TEST_F(TileUnlockTest, AdvertPaysTheSkinItWasStartedForEvenWhenTheRowMovedOn) {
    PopupTileSelect* popup = OpenCollection();
    TileListScrollItem* row = Row(popup, 2);
    ASSERT_NE(row, nullptr);
    ads->rewarded.loaded = true;
    row->UnlockTile();
    // The row is recycled for another skin while the advert plays.
    row->SetData(popup->tileScroll->dataList->at(4), 4, popup->tileScroll.get());
    // The advert was started for skin 2 but the row now shows skin 4; looking up the row's skin at
    // this moment would pay the wrong one.
    ads->rewarded.OnAdRewarded();
    ads->rewarded.OnAdClosed();
    Frames(2);
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(2), 1);
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(4), 0);
}

TEST_F(TileUnlockTest, PuzzleAndFreeSkinsIgnoreTheUnlockControl) {
    // Enough jewels that a mistaken purchase would go through and show up in the balance.
    player->userData.commonData.jewel = 1000;
    PopupTileSelect* popup = OpenCollection();
    TileListScrollItem* puzzle = Row(popup, 3);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->lockUI->textAmount->text, "0 / 2");
    puzzle->UnlockTile();
    EXPECT_EQ(player->GetCompleteTileUnlockPoint(3), 0);
    EXPECT_EQ(player->GetJewelCount(), 1000);
    EXPECT_EQ(ads->rewarded.shows, 0);
    // A Free skin reads as unlocked at once and shows no lock.
    EXPECT_FALSE(Row(popup, 0)->lockUI->gameObject()->activeSelf());
}

TEST_F(TileUnlockTest, RowsFollowPointsGainedWhileThePopupIsClosed) {
    PopupTileSelect* popup = OpenCollection();
    TileListScrollItem* row = Row(popup, 4);
    popups->CloseAllPopup();
    Frames(20);
    player->GainCompleteTileUnlockPoint(4, 2, EarnedBy::Gotcha);
    // The row outlives the close and follows the player's data while hidden, so the text is right
    // before any reopening.
    EXPECT_EQ(row->lockUI->textAmount->text, "2 / 3");
}

TEST_F(TileUnlockTest, DestroyedListReceivesNoMoreRefreshes) {
    GameObject* host = GameObject::Create("Host");
    TileListScroll* list = TileListScroll::Create(host->transform());
    Frames(2);
    // A list that never finished setting up would let the rest pass without proving anything.
    ASSERT_TRUE(list->isInitialized);
    GameObject::Destroy(host);
    // Gives the destruction a frame to be carried out before the player's data changes.
    Frames(1);
    // Would reach freed memory (caught by the sanitizer) if either subscription were left behind.
    player->SetSelectedTileIndex(SelectTileType::Completed, 0);
    player->GainCompleteTileUnlockPoint(4, 1, EarnedBy::Gotcha);
}
}  // namespace
