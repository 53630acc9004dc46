/*
 * Checks unlocks, play records, favourites, recommendations and the tile choice through the calls
 * of PlayerDataManager. The fixture class subscribes to the unlock hooks and to three data events
 * before a test acts, and keeps their reports in lists, so a test can check both the new state and
 * how often it was announced. Some reads also write: asking whether a song is unlocked can store
 * its flag, and asking for an unpainted slot's picture stores one. The order of the checks within
 * a test therefore matters.
 */
#include <map>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture2D.h"
#include "progression/PlayerDataManager.h"
#include "tests/progression/ProgressionFixture.h"

using EventType = PlayerDataManager::EventType;

namespace {
class ProgressionUnlock : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        p = PlayerDataManager::Instance();
        p->hooks.songUnlocked.AddListener([this](const SongData& song, LobbySonButtonPlacement placement) {
            songUnlocks.emplace_back(song.id, placement);
        });
        p->hooks.tileUnlocked.AddListener(
            [this](const TileData& tile, EarnedBy by) { tileUnlocks.emplace_back(tile.id, by); });
        for (EventType t :
             {EventType::Tile_Collect, EventType::Tile_Select_Change, EventType::Custom_Tile_Add}) {
            // The event type is captured by value, because the loop variable is gone by the time
            // an event is raised.
            p->AddEvent(t,
                        DataChangeEvent(this, static_cast<uintptr_t>(t), [this, t] { events.push_back(t); }));
        }
    }
    // Writes the level straight into the record. No song flag changes with it; that happens when a
    // test next asks for the song.
    void SetLevel(int level) { p->userData.levelData.userLevel = level; }

    PlayerDataManager* p = nullptr;
    std::vector<std::pair<int, LobbySonButtonPlacement>> songUnlocks;
    std::vector<std::pair<int, EarnedBy>> tileUnlocks;
    std::vector<EventType> events;
};
}  // namespace

TEST_F(ProgressionUnlock, FreeSongsOpenWithTheirLevel) {
    EXPECT_TRUE(p->IsSongUnlock(0));
    EXPECT_FALSE(p->IsSongLevelUnlocked(4));
    EXPECT_FALSE(p->IsSongUnlock(4));
    SetLevel(10);
    EXPECT_TRUE(p->IsSongLevelUnlocked(4));
    EXPECT_TRUE(p->IsSongUnlock(4));
    SetLevel(1);
    // The question asked at level 10 stored the flag, so going back to level 1 does not lock the
    // song again.
    EXPECT_TRUE(p->IsSongUnlock(4)) << "a flag once set stays set";
}

TEST_F(ProgressionUnlock, JewelSongUnlocksOnceWithItsPrice) {
    p->GainSongUnlockPoint(1, 300, LobbySonButtonPlacement::Favorite);
    EXPECT_TRUE(p->IsSongUnlock(1));
    EXPECT_EQ(p->GetSongUnlockPoint(1), 300);
    p->GainSongUnlockPoint(1, 300, LobbySonButtonPlacement::Music);
    EXPECT_EQ(p->GetSongUnlockPoint(1), 300) << "no points after unlocking";
    // One report only, with the placement of the call that unlocked the song; the later call from
    // Music left no trace.
    EXPECT_EQ(songUnlocks,
              (std::vector<std::pair<int, LobbySonButtonPlacement>>{{1, LobbySonButtonPlacement::Favorite}}));
}

TEST_F(ProgressionUnlock, AdvertSongNeedsEveryAdvert) {
    p->GainSongUnlockPoint(2, 1, LobbySonButtonPlacement::Music);
    p->GainSongUnlockPoint(2, 1, LobbySonButtonPlacement::Music);
    EXPECT_EQ(p->GetSongUnlockPoint(2), 2);
    EXPECT_FALSE(p->IsSongUnlock(2));
    EXPECT_TRUE(songUnlocks.empty());
    // The song needs three points: two left it locked without a report, and the third unlocks it.
    p->GainSongUnlockPoint(2, 1, LobbySonButtonPlacement::EndRecommend);
    EXPECT_TRUE(p->IsSongUnlock(2));
    EXPECT_EQ(songUnlocks.size(), 1u);
}

TEST_F(ProgressionUnlock, PointsBeforeTheLevelWaitForIt) {
    p->GainSongUnlockPoint(3, 100, LobbySonButtonPlacement::Music);
    EXPECT_EQ(p->GetSongUnlockPoint(3), 100);
    EXPECT_FALSE(p->IsSongUnlock(3));
    EXPECT_EQ(p->GetUnlockSongCount(), 0);
    SetLevel(5);
    // The order of these three checks is the point: the count stays 0 although level and points
    // now suffice, IsSongUnlock works out the unlock and stores the flag, and only then does the
    // count become 1.
    EXPECT_EQ(p->GetUnlockSongCount(), 0) << "counts read the stored flags";
    EXPECT_TRUE(p->IsSongUnlock(3));
    EXPECT_EQ(p->GetUnlockSongCount(), 1);
}

TEST_F(ProgressionUnlock, IdsWithoutARowHaveNoRecords) {
    // Ids below the list, just past the song ids used in these tests, and in the range of player
    // songs. Reads must answer false or 0, and writes must leave no plays and raise no event.
    for (int id : {-1, 6, 1000}) {
        EXPECT_FALSE(p->IsSongUnlock(id));
        EXPECT_FALSE(p->IsSongLevelUnlocked(id));
        p->GainSongUnlockPoint(id, 5, LobbySonButtonPlacement::ETC);
        p->AddPlayCount(id);
        EXPECT_FALSE(p->ChangeBestScore(ModeType::Slow, id, 10));
        EXPECT_EQ(p->GetBestScore(ModeType::Slow, id), 0);
        EXPECT_FALSE(p->IsCompleteTileUnlock(id));
        p->GainCompleteTileUnlockPoint(id, 5, EarnedBy::ETC);
    }
    EXPECT_EQ(p->GetTotalPlayCount(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ProgressionUnlock, BestScoresPerModeAndTiersOnlyRise) {
    // A song without a score stands at 0, so 1 already beats it.
    EXPECT_TRUE(p->IsBestScore(ModeType::Slow, 1, 1));
    EXPECT_TRUE(p->ChangeBestScore(ModeType::Slow, 1, 500));
    EXPECT_FALSE(p->IsBestScore(ModeType::Slow, 1, 500));
    EXPECT_FALSE(p->ChangeBestScore(ModeType::Slow, 1, 500)) << "an equal score is not a new best";
    EXPECT_FALSE(p->ChangeBestScore(ModeType::Slow, 1, 499));
    EXPECT_EQ(p->GetBestScore(ModeType::Slow, 1), 500);
    EXPECT_EQ(p->GetBestScore(ModeType::Fast, 1), 0) << "the modes are independent";
    EXPECT_TRUE(p->ChangeBestScore(ModeType::Fast, 1, 20));
    EXPECT_EQ(p->GetBestScore(ModeType::Slow, 1), 500);
    // The cast makes a mode the record has no place for: an entry keeps two best scores, so 2 as
    // an index would lie past them. It has to be refused for reading and writing alike.
    const auto other = static_cast<ModeType>(2);
    EXPECT_FALSE(p->IsBestScore(other, 1, 9999));
    EXPECT_FALSE(p->ChangeBestScore(other, 1, 9999));
    EXPECT_EQ(p->GetBestScore(other, 1), 0);

    EXPECT_TRUE(p->ChangeBestTier(1, 3));
    EXPECT_FALSE(p->ChangeBestTier(1, 3));
    EXPECT_FALSE(p->ChangeBestTier(1, 2));
    EXPECT_EQ(p->GetBestTier(1), 3);
}

TEST_F(ProgressionUnlock, PlayCountsAndTheFavouriteSong) {
    // The answer is a song, not null, even before anything was played.
    EXPECT_EQ(p->GetFavoriteSongData()->id, 0) << "with no plays it is song 0";
    p->AddPlayCount(3);
    p->AddPlayCount(5);
    p->AddPlayCount(5);
    p->AddPlayCount(3);
    EXPECT_EQ(p->GetSongPlayCount(5), 2);
    EXPECT_EQ(p->GetTotalPlayCount(), 4);
    // Song 5 reached two plays before song 3 did, so the tie is settled by id and not by who got
    // there first.
    EXPECT_EQ(p->GetFavoriteSongData()->id, 3) << "a tie goes to the lowest id";
    p->AddPlayCount(5);
    EXPECT_EQ(p->GetFavoriteSongData()->id, 5);
}

TEST_F(ProgressionUnlock, FavouritesListInIdOrder) {
    p->SetFavorite(4, true);
    p->SetFavorite(1, true);
    p->SetFavorite(2, true);
    p->SetFavorite(2, false);
    EXPECT_TRUE(p->IsFavoriteSong(4));
    EXPECT_FALSE(p->IsFavoriteSong(2));
    std::vector<int> ids;
    for (const SongData* s : p->GetFavoriteSongList()) ids.push_back(s->id);
    // The songs were marked in the order 4, 1, 2 and song 2 was unmarked again; the list follows
    // the ids, not the order of marking.
    EXPECT_EQ(ids, (std::vector<int>{1, 4}));
}

TEST_F(ProgressionUnlock, RecommendationPrefersLockedSongsWhoseLevelIsReached) {
    SongData* current = GameDataManager::Instance()->GetSong(0);
    // Level 1: songs 1, 2 and 5 are reachable and locked; 3 and 4 need higher levels.
    std::map<int, int> picks;
    for (int i = 0; i < 300; ++i) picks[p->GetRecommendSong(current)->id]++;
    // The size is checked before the loop, because picks[id] would add an id that was never
    // picked.
    EXPECT_EQ(picks.size(), 3u);
    // Three equally likely songs get about 100 of the 300 picks each; asking for more than 60
    // leaves room for chance.
    for (int id : {1, 2, 5}) EXPECT_GT(picks[id], 60) << id;

    // Unlock all but song 2: it is the only locked candidate.
    p->GainSongUnlockPoint(1, 300, LobbySonButtonPlacement::Music);
    p->GainSongUnlockPoint(5, 5, LobbySonButtonPlacement::Music);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(p->GetRecommendSong(current)->id, 2);

    // Everything reachable unlocked: any other reachable song.
    p->GainSongUnlockPoint(2, 3, LobbySonButtonPlacement::Music);
    picks.clear();
    for (int i = 0; i < 300; ++i) picks[p->GetRecommendSong(current)->id]++;
    // The candidates are again 1, 2 and 5: song 0 is the current one, and songs 3 and 4 are still
    // above the player's level.
    EXPECT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks.count(0), 0u) << "never the song just played";
}

TEST_F(ProgressionUnlock, RecommendationWithoutACandidateIsNone) {
    // Song 0 is the current song and song 1 waits for level 50, so nothing is left to recommend.
    // With null as the current song nothing is left out, and song 0 itself is the answer.
    GameDataManager::Instance()->SetSongData(
        *SongSheet::Parse(R"({"dataArray":[{"ID":0,"Level":1},{"ID":1,"Level":50}]})"));
    EXPECT_EQ(p->GetRecommendSong(GameDataManager::Instance()->GetSong(0)), nullptr);
    EXPECT_EQ(p->GetRecommendSong(nullptr)->id, 0);
}

TEST_F(ProgressionUnlock, SkinPointsCollectWithAnEventAndUnlockOnce) {
    EXPECT_TRUE(p->IsCompleteTileUnlock(0)) << "free skins are unlocked from the start";
    EXPECT_TRUE(p->IsRemainLockedAdTile());
    p->GainCompleteTileUnlockPoint(2, 1, EarnedBy::Reward_AD);
    EXPECT_FALSE(p->IsCompleteTileUnlock(2));
    EXPECT_EQ(events, (std::vector<EventType>{EventType::Tile_Collect})) << "raised while it stays locked";
    p->GainCompleteTileUnlockPoint(2, 1, EarnedBy::Reward_AD);
    EXPECT_TRUE(p->IsCompleteTileUnlock(2));
    EXPECT_FALSE(p->IsRemainLockedAdTile());
    // The gain that unlocks the skin raises the collect event too, so two gains make two events.
    EXPECT_EQ(events.size(), 2u);
    p->GainCompleteTileUnlockPoint(2, 1, EarnedBy::Reward_AD);
    EXPECT_EQ(events.size(), 2u) << "nothing on an unlocked skin";
    EXPECT_EQ(p->GetCompleteTileUnlockPoint(2), 2);

    // Points may come in one lump; these four unlock skin 3 at once.
    p->GainCompleteTileUnlockPoint(3, 4, EarnedBy::Gotcha);
    EXPECT_EQ(tileUnlocks,
              (std::vector<std::pair<int, EarnedBy>>{{2, EarnedBy::Reward_AD}, {3, EarnedBy::Gotcha}}));
    // Skins 0, 2 and 3 are unlocked; skin 1 has received no points.
    EXPECT_EQ(p->GetUnlockTileCount(), 3);
}

TEST_F(ProgressionUnlock, RepeatedTileRowDoesNotReplaceTheFirst) {
    const TileData* tile = GameDataManager::Instance()->GetTile(1);
    ASSERT_NE(tile, nullptr);
    // The sheet has more than one row with id 1. Name and unlock type must both come from the
    // first of them.
    EXPECT_EQ(tile->tileName, "tile_ruby");
    EXPECT_EQ(tile->unlockType, UnlockType::Jewel);
    EXPECT_FALSE(p->IsCompleteTileUnlock(1));
    p->GainCompleteTileUnlockPoint(1, 100, EarnedBy::Use_Jewel);
    EXPECT_TRUE(p->IsCompleteTileUnlock(1));
}

TEST_F(ProgressionUnlock, SelectionRaisesItsEventEvenForTheSameTile) {
    std::vector<std::string> changes;
    p->hooks.tileChanged.AddListener([&](SelectTileType ft, int fi, SelectTileType tt, int ti) {
        // Writes a change as "type:index->type:index", with Completed as 0 and Custom as 1. The
        // second expected text, "0:1->0:1", is the repeated choice, which is still announced.
        changes.push_back(std::to_string(static_cast<int>(ft)) + ":" + std::to_string(fi) + "->" +
                          std::to_string(static_cast<int>(tt)) + ":" + std::to_string(ti));
    });
    p->SetSelectedTileIndex(SelectTileType::Completed, 1);
    p->SetSelectedTileIndex(SelectTileType::Completed, 1);
    p->SetSelectedTileIndex(SelectTileType::Custom, 0);
    EXPECT_EQ(changes, (std::vector<std::string>{"0:0->0:1", "0:1->0:1", "0:1->1:0"}));
    EXPECT_EQ(events, std::vector<EventType>(3, EventType::Tile_Select_Change));
    EXPECT_TRUE(p->IsSelectCustomizeTile());
    EXPECT_TRUE(p->IsSelectedTile(SelectTileType::Custom, 0));
    EXPECT_FALSE(p->IsSelectedTile(SelectTileType::Completed, 0));
    EXPECT_EQ(p->GetSelectedTileIndex(), 0);
}

TEST_F(ProgressionUnlock, SelectedColourAndNameFollowTheSelection) {
    // The names come from the localized strings, so the language is fixed before they are
    // compared.
    LocalizingStringManager::Instance()->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(p->GetSelectedLongTileColor(), Color(0, 0.8f, 0, 1));
    EXPECT_EQ(p->GetSelectedTileName(), "Classic Tile");
    p->SetSelectedTileIndex(SelectTileType::Custom, 0);
    EXPECT_EQ(p->GetSelectedLongTileColor(), CustomTileCustomizeData::DefaultLongTileColor);
    EXPECT_EQ(p->GetSelectedTileName(), "My Tile");
    EXPECT_EQ(p->GetCustomTileData(0)->name, "My Tile") << "the default name is kept";
    // Slot 7 does not exist, yet the choice is accepted; the colour then falls back to white and
    // the name to an empty text. An unknown tile type gives white as well.
    p->SetSelectedTileIndex(SelectTileType::Custom, 7);
    EXPECT_EQ(p->GetSelectedLongTileColor(), Color::white());
    EXPECT_EQ(p->GetSelectedTileName(), "");
    p->SetSelectedTileIndex(static_cast<SelectTileType>(5), 0);
    EXPECT_EQ(p->GetSelectedLongTileColor(), Color::white());
}

TEST_F(ProgressionUnlock, CustomSlotsCostJewelsAndSavesRaiseSelectionWhenSelected) {
    p->userData.commonData.jewel = 199;
    p->AddCustomTile();
    EXPECT_EQ(p->GetCustomizeTileSlotCount(), 1);
    EXPECT_EQ(p->GetJewelCount(), 199);
    EXPECT_TRUE(events.empty());

    p->userData.commonData.jewel = 250;
    p->AddCustomTile();
    // A slot costs 200 jewels: 199 bought nothing above, and 250 leaves 50.
    EXPECT_EQ(p->GetJewelCount(), 50);
    ASSERT_EQ(p->GetCustomizeTileSlotCount(), 2);
    EXPECT_EQ(p->GetCustomTileData(1)->id, 1);
    EXPECT_EQ(events, (std::vector<EventType>{EventType::Custom_Tile_Add}));
    EXPECT_EQ(p->GetCustomTileData(2), nullptr);
    EXPECT_EQ(p->GetCustomTileData(-1), nullptr);

    events.clear();
    p->SaveCustomTileData(1, {1, 2, 3}, "Stripes");
    EXPECT_TRUE(events.empty()) << "not the selected tile";
    p->SetSelectedTileIndex(SelectTileType::Custom, 1);
    p->SaveCustomTileData(1, {4}, "Stripes 2");
    // One event comes from selecting slot 1 and the other from saving it while it is selected.
    EXPECT_EQ(events, std::vector<EventType>(2, EventType::Tile_Select_Change));
    EXPECT_EQ(p->GetCustomTileData(1)->textureData, (std::vector<uint8_t>{4}));
    // Saving to a slot that does not exist is dropped and does not add one.
    p->SaveCustomTileData(5, {9}, "ignored");
    EXPECT_EQ(p->GetCustomTileList().size(), 2u);
}

TEST_F(ProgressionUnlock, CustomSlotPicturesDecodeOnDemandAndSavesReplaceThem) {
    // A slot that was never painted plays as opaque white.
    const auto white = p->GetCustomTileTexture(0);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width(), 16);
    EXPECT_EQ(white->height(), 24);
    EXPECT_EQ(white->filterMode, FilterMode::Point);
    EXPECT_EQ(white->GetPixel32(3, 20), Color32(255, 255, 255, 255));
    // Asking for the texture has filled the empty slot, so this read changed the player's data.
    EXPECT_TRUE(p->GetCustomTileData(0)->HasPicture()) << "the white picture is stored";
    EXPECT_EQ(p->GetCustomTileTexture(0), white) << "decoded once";
    const auto sprite = p->GetCustomTileSprite(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->nativeSize(), Vector2(16, 24));
    EXPECT_EQ(sprite->texture(), white);

    Texture2D painted(16, 24);
    painted.Fill(Color32(10, 20, 30, 255));
    // One corner gets its own colour, so the checks of two opposite corners below would notice a
    // picture that came back flipped.
    painted.SetPixel(0, 0, Color32(200, 0, 0, 255));
    p->SaveCustomTileData(0, painted, "Dots");
    const auto reloaded = p->GetCustomTileTexture(0);
    ASSERT_NE(reloaded, white) << "saving drops the old picture";
    EXPECT_EQ(reloaded->GetPixel32(0, 0), Color32(200, 0, 0, 255));
    EXPECT_EQ(reloaded->GetPixel32(15, 23), Color32(10, 20, 30, 255));
    EXPECT_EQ(p->GetTileSprite(SelectTileType::Custom, 0)->texture(), reloaded);

    // Three bytes are not a picture. An existing slot then shows white, while a slot that does not
    // exist gives null.
    p->SaveCustomTileData(0, std::vector<uint8_t>{1, 2, 3}, "Broken");
    EXPECT_EQ(p->GetCustomTileTexture(0)->GetPixel32(5, 5), Color32(255, 255, 255, 255))
        << "a picture that does not decode shows white";
    EXPECT_EQ(p->GetCustomTileTexture(4), nullptr);
    EXPECT_EQ(p->GetCustomTileSprite(-1), nullptr);
}

TEST_F(ProgressionUnlock, SkinSpritesComeFromTheirAssetsAndAreKept) {
    Resources::SetContentRoot(std::string(KEYFALL_CONTENT_DIR));
    // The content root is set first, so that the managers built after the shutdown read the real
    // content. The shutdown destroyed the old manager, so p has to be fetched again.
    Runtime::Get().Shutdown();
    p = PlayerDataManager::Instance();
    const TileData* classic = GameDataManager::Instance()->GetTile(0);
    ASSERT_NE(classic, nullptr);
    const auto sprite = p->GetTileSprite(SelectTileType::Completed, 0);
    ASSERT_NE(sprite, nullptr) << "Tile/" << classic->tileName;
    // The tile row and the manager hand out the same sprite, so it is loaded once and shared.
    EXPECT_EQ(classic->GetSprite(), sprite);
    EXPECT_EQ(p->GetSelectedTileSprite(), sprite);
    EXPECT_EQ(p->GetTileSprite(SelectTileType::Completed, 999), nullptr);
    EXPECT_EQ(p->GetTileSprite(static_cast<SelectTileType>(3), 0), nullptr);
    // A row whose asset does not exist gives null.
    TileData missing;
    missing.tileName = "NoSuchSkin";
    EXPECT_EQ(missing.GetSprite(), nullptr);
}
