/*
 * Drives the lobby's song list the way a player would, with taps, drags and passing time, and
 * checks the rows, the player's data, the popups and the games that get started. Most tests run on
 * the lobby fixture: they first arrange songs, adverts or the last played song, then call
 * BuildLobby, because the list takes up that state while it is built. Rows are looked up by song
 * id through Button, while a row's index is its place in the current tab. The list, the popup
 * manager and the preview player share state, so several tests watch one action through more than
 * one of them. A few tests use a song button, lock panel or tier display on its own, without a
 * list.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GameDataManager.h"
#include "data/PlayerSongLibrary.h"
#include "data/TileData.h"
#include "gameplay/PopupGameResult.h"
#include "gameplay/TierUI.h"
#include "lobby/LobbySongButtonLayout.h"
#include "lobby/RecommendedSongHookup.h"
#include "platform/services/AdService.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"
#include "ui/SpriteLink.h"

namespace {
using SongListTest = LobbyFixture;

// A missing component counts as hidden. The check reads the object's own active flag, not whether
// its parents are active.
bool Shown(const Component* c) {
    return c && c->gameObject()->activeSelf();
}

// The animator parameter and both buttons must agree. A row that switched only one of them is
// neither Playing nor Idle, which is why the tests assert the state they expect instead of
// negating the other.
bool Playing(const LobbySongButton* b) {
    return b->anim->GetFloat("IsPlaying") > 0.5f && Shown(b->stopButton.get()) &&
           !Shown(b->listenButton.get());
}

bool Idle(const LobbySongButton* b) {
    return b->anim->GetFloat("IsPlaying") < 0.5f && !Shown(b->stopButton.get()) &&
           Shown(b->listenButton.get());
}
}  // namespace

// The text is cut at dashes and the parts are trimmed. With two dashes the third part is dropped,
// so "Trad. - Twinkle - Little Star" gives the name "Twinkle". Without a dash the whole text is
// the name, and a leading dash gives an empty composer.
TEST(LobbySongButtonTest, SplitsSongInfoIntoComposerAndName) {
    struct Case {
        const char* info;
        const char* composer;
        const char* name;
    };
    const Case cases[] = {
        {"Beethoven - Ode to Joy", "Beethoven", "Ode to Joy"},
        {"  Mozart -Turkish March  ", "Mozart", "Turkish March"},
        {"Trad. - Twinkle - Little Star", "Trad.", "Twinkle"},
        {"Greensleeves", "", "Greensleeves"},
        {"- Nameless", "", "Nameless"},
    };
    for (const Case& c : cases) {
        // Both outputs start with old text, so a split that leaves one unwritten fails. This
        // matters for the last two cases, where the composer has to be cleared to an empty string.
        std::string composer = "stale", name = "stale";
        LobbySongButton::SplitSongInfo(c.info, composer, name);
        EXPECT_EQ(composer, c.composer) << c.info;
        EXPECT_EQ(name, c.name) << c.info;
    }
}

TEST_F(SongListTest, AllSongsInTableOrderEndWithComingSoon) {
    BuildLobby();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(list->items.empty());
    for (size_t i = 0; i < list->items.size(); ++i) EXPECT_EQ(list->items[i]->index, static_cast<int>(i));
    const LobbySongButton* first = Button(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textSongName->text, "Song 0");
    EXPECT_EQ(first->textComposer->text, "Composer 0");
    EXPECT_EQ(first->placement, LobbySonButtonPlacement::Music);
    EXPECT_TRUE(first->imageTag->enabled()) << "a hot song shows its tag";
    EXPECT_FALSE(Button(2)->imageTag->enabled());
    EXPECT_TRUE(Shown(first->playButton.get()));
    EXPECT_FALSE(Shown(first->lockInfoUI.get()));
    EXPECT_TRUE(list->lastItemRT) << "the all-songs tab ends with the coming-soon element";
    EXPECT_TRUE(list->textScrollEmpty->text.empty());
}

TEST_F(SongListTest, FavouritesTabListsOnlyFavouritesOrSaysItIsEmpty) {
    BuildLobby();
    // The tab objects are looked up once and tapped at their place on screen, so the tab bar's own
    // input handling does the switching.
    GameObject* favoriteTab = view.tabBar->gameObject()->Find("Lobby_Tab_Favorite");
    GameObject* musicTab = view.tabBar->gameObject()->Find("Lobby_Tab_Music");
    ASSERT_NE(favoriteTab, nullptr);
    Tap(ScreenRect(favoriteTab->transform()).center());
    EXPECT_EQ(list->tapType, SongListScroll::TapType::Favorite);
    EXPECT_TRUE(list->items.empty());
    EXPECT_FALSE(list->lastItemRT) << "no coming-soon element under the favourites";
    EXPECT_EQ(list->textScrollEmpty->text, texts->GetLangValue("Lobby_Song_List_Empty_Favorite"));

    Tap(ScreenRect(musicTab->transform()).center());
    EXPECT_TRUE(list->textScrollEmpty->text.empty());
    Tap(ScreenRect(Button(2)->toogleFavorite->transform()).center());
    // The tap goes to a position on screen, so row 6 has to be scrolled into view before its
    // favourite toggle can be hit.
    list->MoveScrollByIndex(6, false, 0, MoveScrollIndexType::Center);
    Tap(ScreenRect(Button(6)->toogleFavorite->transform()).center());
    EXPECT_TRUE(player->IsFavoriteSong(6));

    Tap(ScreenRect(favoriteTab->transform()).center());
    ASSERT_EQ(list->items.size(), 2u);
    // The index is the row's position inside the tab, not the song's id: songs 2 and 6 sit at 0
    // and 1. Both buttons are looked up afresh because the tab change filled the list again.
    EXPECT_EQ(Button(2)->index, 0) << "favourites in id order";
    EXPECT_EQ(Button(6)->index, 1);
    EXPECT_EQ(Button(6)->placement, LobbySonButtonPlacement::Favorite);
    EXPECT_TRUE(Button(6)->toogleFavorite->isOn());
    EXPECT_TRUE(list->textScrollEmpty->text.empty());
}

TEST_F(SongListTest, MissionTabHidesTheList) {
    BuildLobby();
    GameObject* missionTab = view.tabBar->gameObject()->Find("Lobby_Tab_Mission");
    ASSERT_NE(missionTab, nullptr);
    Tap(ScreenRect(missionTab->transform()).center());
    EXPECT_FALSE(list->gameObject()->activeSelf());
    Tap(ScreenRect(view.tabBar->gameObject()->Find("Lobby_Tab_Music")->transform()).center());
    EXPECT_TRUE(list->gameObject()->activeSelf());
    // Hiding the list and showing it again must still leave its rows in place.
    EXPECT_NE(Button(0), nullptr);
}

// An advert song counts points towards its price: three rewards take it from "0 / 3" over "1 / 3"
// to unlocked.
TEST_F(SongListTest, AdvertSongCountsItsPointsAndUnlocksAtThePrice) {
    BuildLobby();
    LobbySongButton* song = Button(2);  // AD, price 3
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->lockInfoUI->textAmount->text, "0 / 3");
    EXPECT_TRUE(song->lockInfoUI->imageLock->enabled());
    // Asking for the unlock gives no point by itself. The point comes with the reward callback,
    // called by hand below.
    song->UnlockSong();
    EXPECT_EQ(player->GetSongUnlockPoint(2), 0) << "only a watched advert pays";
    song->OnUnlockAdRewarded();
    EXPECT_EQ(song->lockInfoUI->textAmount->text, "1 / 3");
    song->OnUnlockAdRewarded();
    song->OnUnlockAdRewarded();
    EXPECT_TRUE(player->IsSongUnlock(2));
    // The player's data is unlocked at once, but the panel goes away through an animation, so time
    // must pass before the row can be checked.
    Seconds(0.6);
    EXPECT_FALSE(Shown(song->lockInfoUI.get())) << "the unlock animation folded the panel away";
    EXPECT_TRUE(Shown(song->playButton.get()));
}

// Checks both sides of the price of 150: with 149 jewels nothing is spent and a notice opens, with
// 150 the song opens and 0 are left.
TEST_F(SongListTest, JewelSongUnlocksOnTheTapWithExactlyItsPriceAndSaysSoWithLess) {
    BuildLobby();
    LobbySongButton* song = Button(1);  // Jewel, price 150
    EXPECT_EQ(song->lockInfoUI->textAmount->text, "150");
    player->userData.commonData.jewel = 149;
    Tap(ScreenRect(song->lockInfoUI->transform()).center());
    EXPECT_FALSE(player->IsSongUnlock(1));
    EXPECT_EQ(player->GetJewelCount(), 149);
    // The cast gives null both when no popup is open and when the open one is of another kind, so
    // the one assertion below covers both.
    auto* notice = dynamic_cast<PopupNotice*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_NE(notice, nullptr) << "a tap with too few jewels is not silent";
    EXPECT_EQ(notice->textDesc->text, "Not enough jewels.");
    // The notice is closed before the second tap, so the later check for no popup speaks about
    // that tap alone.
    notice->OnPopupClose();

    // Exactly the price: spent on the tap, no question asked.
    player->userData.commonData.jewel = 150;
    Tap(ScreenRect(song->lockInfoUI->transform()).center());
    EXPECT_TRUE(player->IsSongUnlock(1));
    EXPECT_EQ(player->GetJewelCount(), 0);
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), nullptr);
    Seconds(0.6);
    EXPECT_TRUE(Shown(song->playButton.get()));
}

// Without an advert network a song that only adverts open is bought with jewels for what it still owes.
TEST_F(SongListTest, WithoutAdvertsAnAdvertSongIsBoughtWithJewels) {
    // The advert service is taken away before the lobby is built, so the rows are set up without
    // one from the start.
    AdService::Install(nullptr);
    BuildLobby();
    LobbySongButton* song = Button(2);  // AD, price 3
    // One of the three adverts counts as watched, which leaves two to pay for. The panel then asks
    // for 100 jewels, 50 for each advert still owed.
    player->GainSongUnlockPoint(2, 1, LobbySonButtonPlacement::Music);
    // Fills the panel again after the point was given, so that its price takes the point into
    // account.
    song->lockInfoUI->SetData(*data->GetSong(2));
    EXPECT_EQ(song->lockInfoUI->textAmount->text, "100") << "two adverts still owed";
    // One jewel below the price: the tap must open the notice and leave the song locked. The exact
    // amount is tried after the notice is closed.
    player->userData.commonData.jewel = 99;
    Tap(ScreenRect(song->lockInfoUI->transform()).center());
    EXPECT_FALSE(player->IsSongUnlock(2));
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNotice);
    PopupManager::Instance()->GetCurrentPopup()->OnPopupClose();
    player->userData.commonData.jewel = 100;
    Tap(ScreenRect(song->lockInfoUI->transform()).center());
    EXPECT_TRUE(player->IsSongUnlock(2));
    EXPECT_EQ(player->GetJewelCount(), 0);
}

TEST_F(SongListTest, LevelLockNamesTheLevelUntilALevelUpOpensIt) {
    // The level is set before the lobby is built, so the row shows the level lock from its first
    // display.
    data->GetSong(1)->unlockLevel = 2;
    BuildLobby();
    // This panel is fetched once and read again after the level-up, so the checks below also show
    // that a row already on screen updates without a new lobby.
    const LockInfoUI* jewelLock = Button(1)->lockInfoUI.get();
    EXPECT_TRUE(Shown(jewelLock->textLevel.get()));
    EXPECT_EQ(jewelLock->textLevel->text, "LEVEL 2");
    EXPECT_FALSE(Shown(jewelLock->textAmount.get()));
    EXPECT_FALSE(Shown(jewelLock->imageLock.get()));
    // Far more than the price of 150, so the refusal below can come from the level alone and not
    // from a lack of jewels.
    player->userData.commonData.jewel = 500;
    Button(1)->UnlockSong();
    EXPECT_FALSE(player->IsSongUnlock(1)) << "below its level the lock control does nothing";
    EXPECT_EQ(player->GetJewelCount(), 500);

    // Reaching level 2 opens the level lock but does not give the song away: the panel changes
    // from the level to the price, 150 jewels. Song 3 still waits for level 3.
    player->GainEXP(30);  // level 2
    ASSERT_EQ(player->GetLevel(), 2);
    EXPECT_FALSE(Shown(jewelLock->textLevel.get()));
    EXPECT_EQ(jewelLock->textAmount->text, "150");
    EXPECT_TRUE(Shown(jewelLock->imageLock.get()));
    EXPECT_EQ(Button(3)->lockInfoUI->textLevel->text, "LEVEL 3");

    player->GainEXP(40);  // level 3: the free song opens by itself
    EXPECT_FALSE(Shown(Button(3)->lockInfoUI.get()));
    EXPECT_TRUE(Shown(Button(3)->playButton.get()));
}

TEST_F(SongListTest, ListeningToAnotherSongMovesThePlayingState) {
    BuildLobby();
    LobbySongButton* a = Button(0);
    LobbySongButton* b = Button(2);  // locked songs can be listened to as well
    Tap(ScreenRect(a->listenButton->transform()).center());
    EXPECT_TRUE(Playing(a));
    // The parameter and the buttons change with the tap, but the animator needs frames to move to
    // the state that follows from them.
    Frames(2);
    EXPECT_EQ(a->anim->currentStateName(), "Playing");
    Tap(ScreenRect(b->listenButton->transform()).center());
    EXPECT_TRUE(Idle(a));
    EXPECT_TRUE(Playing(b));
    // There is one current preview for the whole lobby. Starting the second song replaces the
    // first, whose row must return to idle without being tapped.
    EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, data->GetSong(2)->GetSong());
    Tap(ScreenRect(b->stopButton->transform()).center());
    EXPECT_TRUE(Idle(b));
    EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, nullptr);
    Frames(2);
    EXPECT_EQ(b->anim->currentStateName(), "Idle");
}

TEST_F(SongListTest, TappingARowAwayFromItsControlsPlaysAndStopsItsPreviewButADragOnlyScrolls) {
    BuildLobby();
    LobbySongButton* a = Button(0);
    // The name's place on the row: a tap there is a tap on the row itself.
    const Vector2 onName = ScreenRect(a->textSongName->transform()).center();
    Tap(onName);
    EXPECT_TRUE(Playing(a));
    EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, data->GetSong(0)->GetSong());
    // The same point is tapped again, so the row itself acts as a switch: the first tap starts the
    // preview and the second stops it.
    Tap(onName);
    EXPECT_TRUE(Idle(a));
    EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, nullptr);
    // A drag that starts on the row scrolls the list and leaves the preview alone.
    Drag(onName, onName + Vector2{0, 200}, 6);
    // The drag began on the very point where a tap starts the preview, so a press that moves away
    // must not count as a tap.
    EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, nullptr);
    EXPECT_TRUE(Idle(a));
}

TEST_F(SongListTest, PlayStartsTheGameOnlyForUnlockedSongs) {
    BuildLobby();
    // Calls the handler directly, so the refusal is tested in the handler itself and not in what
    // the row lets a player tap.
    Button(1)->OnClickPlayButton();
    // A start may come with a delay, so time passes before the test concludes that nothing was
    // built.
    Seconds(2);
    EXPECT_TRUE(GameBuilds().empty()) << "a locked song does not start";
    Tap(ScreenRect(Button(0)->playButton->transform()).center());
    Seconds(3);
    // The whole list is compared, so a second start of song 0 fails as well as a start of song 1.
    EXPECT_EQ(GameBuilds(), std::vector<int>{0});
}

TEST_F(SongListTest, OpensCentredOnTheSongLastPlayed) {
    // Adds 32 rows with ids 8 to 39, which makes the list long enough for song 20 to be centred
    // without reaching either end.
    for (int i = 8; i < 40; ++i) {
        SongSheetData r;
        r.ID = i;
        r.Songjsonname = "01-Minuet in G";
        songSheet.dataArray.push_back(r);
    }
    data->SetSongData(songSheet);
    // The song can be looked up only after the longer table is set, and it must be the current
    // game song before the lobby opens.
    GameManager::SetGameSong(data->GetSong(20));
    BuildLobby();
    const LobbySongButton* played = Button(20);
    ASSERT_NE(played, nullptr);
    const Rect viewport = ScreenRect(list->viewport.get());
    EXPECT_NEAR(ScreenRect(played->transform()).center().y, viewport.center().y, 1.0f);
    // Ids and positions are the same in this table, so the selected position is also 20. The test
    // with the player's own songs further down covers the case where they differ.
    EXPECT_EQ(list->GetSelectedItem(), 20);
}

TEST_F(SongListTest, PlacementFollowsWhereTheButtonSits) {
    // With no list above the button, the flag decides between the end-of-game recommendation and
    // the general case.
    EXPECT_EQ(LobbySongButton::ResolvePlacement(nullptr, true), LobbySonButtonPlacement::EndRecommend);
    EXPECT_EQ(LobbySongButton::ResolvePlacement(nullptr, false), LobbySonButtonPlacement::ETC);
    // On its own (as in a popup) the button shows a song without a list.
    LobbySongButton* alone = BuildLobbySongButton(GameObject::Create("Alone"));
    // Position -1 and a null list mean that the button belongs to no list. It must still show its
    // song and start the preview.
    alone->SetData(data->GetSong(0), -1, nullptr);
    EXPECT_EQ(alone->textSongName->text, "Song 0");
    EXPECT_EQ(alone->placement, LobbySonButtonPlacement::ETC);
    alone->OnClickSongListen();
    EXPECT_TRUE(Playing(alone));
}

// Three stars show two rounds of tiers. Tiers 1 to 3 light that many yellow stars, and from tier 4
// the count starts again in pink, so tier 4 lights one star and tier 6 lights three.
TEST_F(SongListTest, TierStarsCountAndColourByTier) {
    struct Case {
        int tier;
        int lit;
        bool pink;
    };
    const Case cases[] = {{0, 0, false}, {1, 1, false}, {3, 3, false}, {4, 1, true}, {6, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        GameObject* root = GameObject::Create("Root");
        TierUI* tier = TierUI::Create(root, 3);
        tier->SetTierUI(c.tier);
        int lit = 0;
        for (const Ref<Image>& star : tier->imageTierOn) {
            // Only lit stars are counted and checked for their colour, so for tier 0 no sprite is
            // compared.
            if (!star->gameObject()->activeSelf()) continue;
            ++lit;
            const SpriteLink* link = UIManager::Instance()->UISprite.get();
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(star->sprite, c.pink ? link->pinkTier : link->yellowTier);
        }
        EXPECT_EQ(lit, c.lit);
        // Each case builds its own stars and removes them, so none carry over to the next tier.
        GameObject::Destroy(root);
    }
}

// Adverts and puzzle pieces are shown as progress towards the price, "0 / 5", while jewels are
// shown as the plain price, "200". One panel is reused for all cases, so each SetData must replace
// what the last one left; the free tile comes last and has to switch the icon off again.
TEST_F(SongListTest, LockPanelTileFormShowsThePriceWithoutALevel) {
    LockInfoUI* lock = LockInfoUI::Create(GameObject::Create("Tile"));
    struct Case {
        UnlockType type;
        int price;
        const char* text;
        bool icon;
    };
    const Case cases[] = {{UnlockType::AD, 5, "0 / 5", true},
                          {UnlockType::Jewel, 200, "200", true},
                          {UnlockType::Puzzle, 4, "0 / 4", true},
                          {UnlockType::Free, 0, "0 / 0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TileData tile;
        tile.id = 3;
        tile.unlockType = c.type;
        tile.price = c.price;
        lock->SetData(tile);
        EXPECT_FALSE(Shown(lock->textLevel.get()));
        EXPECT_TRUE(Shown(lock->textAmount.get()));
        EXPECT_EQ(lock->textAmount->text, c.text);
        EXPECT_EQ(lock->imageLock->enabled(), c.icon);
    }
}

TEST_F(SongListTest, ReturningFromAnOwnSongCentresTheListOnItsPlaceNotItsId) {
    std::vector<PlayerSongLibrary::Entry> own;
    // The file path does not exist, as the list needs only the ids and names to lay out its rows.
    for (int i = 0; i < 12; ++i)
        own.push_back({PlayerSongLibrary::kFirstId + i, "Own " + std::to_string(i), "/nonexistent.json"});
    data->AddPlayerSongs(own);
    // The eighth of twenty rows: ids 1000 and up are far past every list position.
    GameManager::SetGameSong(data->GetSong(PlayerSongLibrary::kFirstId + 5));
    BuildLobby();
    const LobbySongButton* played = Button(PlayerSongLibrary::kFirstId + 5);
    ASSERT_NE(played, nullptr) << "the song just played is in view";
    const Rect row = ScreenRect(played->transform());
    const Rect view = ScreenRect(list->viewport.get());
    // Half a row is the allowed distance: with a neighbouring row in the middle, this one would be
    // at least a whole row height away and fail.
    EXPECT_NEAR(row.center().y, view.center().y, row.height / 2);
}

// Start-up may connect the result popup's recommendation more than once (a second pass, a test):
// the lobby still listens once, so the slot gets one song button showing the song, and any other
// listener hears the same recommendation.
TEST_F(SongListTest, TheRecommendedSongFillsTheResultSlotOnceHoweverOftenItIsConnected) {
    InstallRecommendedSongHookup();
    InstallRecommendedSongHookup();
    std::vector<SongData*> heard;
    const int other = PopupGameResult::showRecommendedSong.AddListener(
        [&](GameObject*, SongData* s) { heard.push_back(s); });
    // One listener for the lobby, although it was connected twice, and one for the test itself.
    EXPECT_EQ(PopupGameResult::showRecommendedSong.listenerCount(), 2u);
    GameObject* slot = GameObject::Create("RecommendedSong");
    SongData* song = GameDataManager::Instance()->GetSong(1);
    ASSERT_NE(song, nullptr);
    PopupGameResult::showRecommendedSong.Invoke(slot, song);
    // The same slot is filled a second time, which is when a hookup that always builds a new
    // button would leave two in it.
    PopupGameResult::showRecommendedSong.Invoke(slot, song);
    std::vector<LobbySongButton*> buttons;
    slot->GetComponentsInChildren(buttons, true);
    ASSERT_EQ(buttons.size(), 1u) << "the button is built once and reused";
    EXPECT_EQ(buttons[0]->songData, song);
    EXPECT_EQ(heard, (std::vector<SongData*>{song, song}));
    // The event is static and outlives the test, while the listener writes to a local vector. It
    // must be taken off before that vector is gone.
    PopupGameResult::showRecommendedSong.RemoveListener(other);
}
