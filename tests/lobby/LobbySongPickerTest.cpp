/*
 * Runs the song list against the fixture's eight songs and checks what each row shows and what
 * taps, drags and player events do to it. Scores, unlock points and the last song are set before
 * BuildLobby, since the list is filled from them. After that, input goes through Tap and Drag or
 * straight to a row's handler, and results are read from the rows, the preview player and the
 * scene switch.
 */
#include <string>

#include "gameplay/SongData.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/SpriteLink.h"

namespace {
using LobbySongPickerTest = LobbyFixture;

// Unlit stars stay in the row with a low alpha, so the alpha decides, not whether the star exists.
int LitStars(const LobbySongPickerRow& row) {
    int lit = 0;
    for (const Ref<Image>& star : row.difficultyStars) lit += star->color.a > 0.5f;
    return lit;
}
}  // namespace

TEST_F(LobbySongPickerTest, BuildsOneRowPerSongInTableOrder) {
    // The two modes get different scores, so the text of row 2 tells which of them the row reads.
    player->ChangeBestScore(ModeType::Slow, 2, 345);
    player->ChangeBestScore(ModeType::Fast, 2, 999);
    BuildLobby();
    // Fatal on a mismatch, because the checks below index rows and songs together.
    ASSERT_EQ(picker->rows.size(), data->songs.Count());
    const SpriteLink& sprites = *UIManager::Instance()->UISprite;
    for (size_t i = 0; i < picker->rows.size(); ++i) {
        SCOPED_TRACE(i);
        const LobbySongPickerRow* row = picker->rows[i].get();
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->songData, nullptr);
        const SongData& song = *row->songData;
        EXPECT_EQ(song.id, static_cast<int>(i));
        EXPECT_EQ(row->textSongName->text, "Song " + std::to_string(i));
        EXPECT_EQ(row->textComposer->text, "Composer " + std::to_string(i));
        EXPECT_EQ(row->textSongName->font, texts->GetFont());
        EXPECT_EQ(LitStars(*row), static_cast<int>(song.difficulty) + 1);
        // A tag without a sprite must also switch its image off, as an enabled image with no
        // sprite could still draw a plain box.
        const auto tag = sprites.GetTag(song.tag);
        EXPECT_EQ(row->imageTag->sprite, tag);
        EXPECT_EQ(row->imageTag->enabled(), tag != nullptr);
    }
    EXPECT_EQ(Row(2)->textBest->text, "BEST 345") << "the slow-mode best";
    EXPECT_EQ(Row(0)->textBest->text, "BEST 0");

    // Rows stack downwards without overlapping; the coming-soon line closes the list.
    for (size_t i = 1; i < picker->rows.size(); ++i) {
        const Rect above = ScreenRect(picker->rows[i - 1]->transform());
        const Rect below = ScreenRect(picker->rows[i]->transform());
        // Screen y grows upwards, so a lower row's top edge must lie below the bottom edge of the
        // row before it.
        EXPECT_LT(below.yMax(), above.yMin());
    }
    EXPECT_LE(ScreenRect(picker->textComingSoon->transform()).yMax(),
              ScreenRect(picker->rows.back()->transform()).yMin());
    // A lower bound: eight row heights plus the footer, with any spacing coming on top.
    EXPECT_GE(picker->content->sizeDelta.y,
              data->songs.Count() * LobbySongPicker::kRowHeight + LobbySongPicker::kFooterHeight);
}

TEST_F(LobbySongPickerTest, LockedSongsShowWhatOpensThemAndNoPlayButton) {
    // One point of the three that song 2 needs, which gives the "1 / 3" below. Song 4 gets none
    // and reads "0 / 2".
    player->GainSongUnlockPoint(2, 1, LobbySonButtonPlacement::Music);
    BuildLobby();
    const SpriteLink& sprites = *UIManager::Instance()->UISprite;
    struct Case {
        int id;
        std::string text;
        std::shared_ptr<Sprite> icon;
    };
    // A jewel lock shows its price, ad and puzzle locks show points gained out of points needed.
    // Song 3 is free but needs level 3, so the level alone locks it for this level 1 player.
    const Case cases[] = {
        {1, "150", sprites.lockJewel},
        {2, "1 / 3", sprites.lockAd},
        {3, "LEVEL 3", SpriteLink::LoadUI("UI/icon_lock")},
        {4, "0 / 2", sprites.lockPuzzle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const LobbySongPickerRow* row = Row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->lockPanel->activeInHierarchy());
        EXPECT_FALSE(Active(row->playButton.get()));
        EXPECT_EQ(row->textLock->text, c.text);
        // Sprites are compared as pointers, so the row must hold the very same sprite object, not
        // an equal copy.
        EXPECT_EQ(row->imageLock->sprite, c.icon);
    }
    const LobbySongPickerRow* open = Row(0);
    EXPECT_TRUE(Active(open->playButton.get()));
    EXPECT_FALSE(open->lockPanel->activeInHierarchy());

    // The play operation of a locked song does nothing.
    Row(1)->OnClickPlayButton();
    EXPECT_EQ(GameManager::GetGameSong(), nullptr);
    EXPECT_FALSE(control->IsSwitching());
    EXPECT_EQ(player->GetJewelCount(), 120) << "nothing is spent";
}

TEST_F(LobbySongPickerTest, LevelUpRedrawsTheRowsAndOpensSongsOfThatLevel) {
    BuildLobby();
    ASSERT_EQ(Row(3)->textLock->text, "LEVEL 3");
    // Level 1 needs 30 EXP and level 2 needs 40, so each gain lands exactly on the next level with
    // nothing left over. No frame runs in between: the rows must be redrawn within the GainEXP
    // call.
    player->GainEXP(30);  // level 2: still locked
    EXPECT_EQ(Row(3)->textLock->text, "LEVEL 3");
    player->GainEXP(40);  // level 3
    EXPECT_EQ(player->GetLevel(), 3);
    EXPECT_TRUE(Active(Row(3)->playButton.get()));
    EXPECT_FALSE(Row(3)->lockPanel->activeInHierarchy());
    EXPECT_TRUE(Row(1)->lockPanel->activeInHierarchy()) << "a jewel song stays locked";
}

TEST_F(LobbySongPickerTest, TappingPlayStartsTheGameWithThatSong) {
    BuildLobby();
    const Rect play = ScreenRect(Row(0)->playButton->transform());
    Tap(play.center());
    EXPECT_EQ(GameManager::GetGameSong(), data->GetSong(0));
    EXPECT_EQ(control->currentSceneType, SceneType::Game);
    EXPECT_TRUE(control->IsSwitching());
    EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, nullptr) << "the play button is no preview";
    // Another play while the switch runs changes nothing.
    Row(5)->OnClickPlayButton();
    EXPECT_EQ(GameManager::GetGameSong(), data->GetSong(0));
    Frames(10);
    // A single entry shows that the game scene was built once, and with song 0 already set.
    EXPECT_EQ(GameBuilds(), std::vector<int>{0});
}

TEST_F(LobbySongPickerTest, TappingARowTogglesItsPreviewAndOnlyOneRowShowsPlaying) {
    BuildLobby();
    SongPlayManager* songs = SongPlayManager::Instance();
    LobbySongPickerRow* first = Row(0);
    LobbySongPickerRow* locked = Row(1);
    // On the row's text, away from its play button.
    const Vector2 firstSpot = ScreenRect(first->textComposer->transform()).center();
    const Vector2 lockedSpot = ScreenRect(locked->textComposer->transform()).center();

    Tap(firstSpot);
    // The tap has to load the song first. Otherwise the next check could compare two null pointers
    // and pass.
    ASSERT_TRUE(data->GetSong(0)->IsSongLoaded());
    EXPECT_EQ(songs->currentPlaySong, data->GetSong(0)->GetSong());
    EXPECT_TRUE(first->showsPlaying());
    EXPECT_TRUE(first->playingGlow->gameObject()->activeSelf());
    EXPECT_FALSE(control->IsSwitching()) << "a row tap is no play";
    EXPECT_EQ(GameManager::GetGameSong(), nullptr);

    // A locked song can be listened to; the row that played before drops its state.
    Tap(lockedSpot);
    EXPECT_EQ(songs->currentPlaySong, data->GetSong(1)->GetSong());
    // Gives the row that was not tapped a frame to notice that another song is playing now.
    Frames(1);
    EXPECT_TRUE(locked->showsPlaying());
    EXPECT_FALSE(first->showsPlaying());
    EXPECT_FALSE(first->playingGlow->gameObject()->activeSelf());

    // A second tap on the playing row stops it instead of starting it again.
    Tap(lockedSpot);
    EXPECT_EQ(songs->currentPlaySong, nullptr);
    EXPECT_FALSE(locked->showsPlaying());

    // A preview stopped from elsewhere (a scene switch) is followed by the row.
    Tap(firstSpot);
    songs->StopSong();
    // No tap reaches the row this time, so it needs a frame to see that its song has stopped.
    Frames(1);
    EXPECT_FALSE(first->showsPlaying());
}

TEST_F(LobbySongPickerTest, DraggingTheListScrollsItWithoutPressingWhatItStartedOn) {
    BuildLobby();
    const Vector2 start = ScreenRect(Row(0)->playButton->transform()).center();
    const float before = picker->content->anchoredPosition.y;
    // The press starts on a live play button and moves up 300 pixels in ten steps. It must end as
    // a scroll, neither as a play nor as a preview.
    Drag(start, start + Vector2{0, 300}, 10);
    Frames(30);
    EXPECT_GT(picker->content->anchoredPosition.y, before + 100) << "the list moved up";
    EXPECT_FALSE(control->IsSwitching());
    EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, nullptr);
}

TEST_F(LobbySongPickerTest, OpensOnTheSongLastPlayed) {
    // Set after the fixture has cleared the game song and before the list is built, which picks
    // its opening position from it.
    GameManager::SetGameSong(data->GetSong(6));
    BuildLobby();
    const Rect viewport = ScreenRect(view.songListArea.get());
    const Rect row = ScreenRect(Row(6)->transform());
    EXPECT_GT(picker->content->anchoredPosition.y, 0);
    EXPECT_GE(row.yMin(), viewport.yMin());
    EXPECT_LE(row.yMax(), viewport.yMax());
    // Song 6 is the second to last, so the list may reach its end before the row is centred. One
    // row height of difference is accepted.
    EXPECT_NEAR(row.center().y, viewport.center().y, LobbySongPicker::kRowHeight);
}

TEST_F(LobbySongPickerTest, WithoutASongPlayedTheListOpensAtTheTop) {
    BuildLobby();
    EXPECT_EQ(picker->content->anchoredPosition.y, 0);
}

TEST_F(LobbySongPickerTest, DestroyedListStopsFollowingLevelUps) {
    BuildLobby();
    LobbySongPickerRow* row = Row(3);
    // Removes only the picker component. The row objects stay, so the pointer taken above can
    // still be read afterwards.
    GameObject::Destroy(picker);
    Frames(1);
    // 30 + 40 EXP in one call passes two levels at once.
    player->GainEXP(70);  // level 3 would open song 3
    EXPECT_EQ(player->GetLevel(), 3);
    EXPECT_EQ(row->textLock->text, "LEVEL 3");
    EXPECT_FALSE(Active(row->playButton.get())) << "nobody redrew the row";
}

TEST(LobbySongPickerRowTest, SplitsSongInfoIntoComposerAndName) {
    struct Case {
        const char* info;
        const char* composer;
        const char* name;
    };
    // Covers a third part, which is dropped, outer spaces, which are trimmed, and a dash without
    // spaces, which still splits. Without a dash the whole text is the name and the composer is
    // empty.
    const Case cases[] = {
        {"Beethoven - Ode to Joy", "Beethoven", "Ode to Joy"},
        {"Mozart - Rondo - alla Turca", "Mozart", "Rondo"},
        {"  Bach-Air  ", "Bach", "Air"},
        {"Greensleeves", "", "Greensleeves"},
        {"", "", ""},
        {"Anon - ", "Anon", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // Preset to other values, so a case with an empty part fails if that output is left
        // unwritten.
        std::string composer = "x", name = "y";
        LobbySongPickerRow::SplitSongInfo(c.info, composer, name);
        EXPECT_EQ(composer, c.composer);
        EXPECT_EQ(name, c.name);
    }
}
