#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GameDataTypes.h"
#include "data/RewardData.h"
#include "data/chart/GameMode.h"
#include "data/chart/SongData.h"
#include "platform/core/Math.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/Sequence.h"
#include "progression/DataChangeEvent.h"
#include "progression/DateTime.h"
#include "progression/PlayerDataHooks.h"
#include "progression/SpinType.h"
#include "progression/UserData.h"

class Sprite;
class Texture2D;

// The only holder of the player's save record. Loads it when created, moves the access dates on and
// resets the daily spins; saves it when the app goes to the background or quits, and also at the end
// of any frame that changed progress (a settled run, a spin, a purchase, an unlock), so a crash or a
// kill loses nothing. Every change of progress goes through the operations here; listeners learn of
// changes through EventType events.
class PlayerDataManager : public MonoSingleton<PlayerDataManager> {
public:
    enum class EventType : int32_t {
        Level_Up = 0,
        Exp_Change = 1,
        Jewel_Change = 2,
        Custom_Tile_Add = 3,
        Tile_Select_Change = 4,
        Tile_Collect = 5
    };
    using DataChangeEvent = ::DataChangeEvent;

    // The key of the record in the key-value store.
    static constexpr const char* UserDataKey = "UserData";
    // A return from the background after this long counts as a new access.
    static constexpr int64_t ReturnAccessSeconds = 30 * 60;

    UserData userData;
    DateTime pauseTime = DateTime::MinValue();
    PlayerDataHooks hooks;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Persistence and dates.
    void LoadData();
    // Stores the record (only the live instance does); false when the store could not be written.
    bool SaveData();
    // Saves in the next frame, together with every other change this frame makes; the disk is
    // written on the store's own thread, so the frame does not wait for it.
    void SaveSoon();
    // Saves once no such request has come for StrokeRestSeconds (the tile editor's strokes), unless a
    // save is already due sooner.
    void SaveWhenRested();
    // Whether a save has been asked for and has not run yet.
    bool IsSavePending() const { return savePending; }
    // A save has been asked for and is due now (not one waiting for the painting to rest).
    bool IsSaveDue() const;
    static constexpr double StrokeRestSeconds = 1.5;
    // A removed player's song leaves no progress behind (its id is never given out again).
    void ForgetSong(int songId);
    bool IsFirstPlay() const;
    int GetDaySinceLastAccess() const;
    int GetDaySinceRegister() const;
    static int GetDayGap(const DateTime& timeBefore, const DateTime& timeAfter);
    void AddRewardAdCompleteCount();
    int GetRewardAdCompleteCount() const;

    // Change events.
    void AddEvent(EventType type, DataChangeEvent action);
    void RemoveEvent(EventType type, const DataChangeEvent& action);
    void PlayEvent(EventType type);

    // Jewels, EXP, levels and rewards.
    int GetJewelCount() const;
    int GetLevel() const;
    int GetExp() const;
    void GainJewel(int gainAmount, EarnedBy earnedBy, float effectStartX, float effectStartY,
                   float effectDelay);
    void UseJewel(int useAmount, ConsumedBy consumedBy);
    void GainEXP(int exp);
    void GainReward(const RewardData& reward, EarnedBy earnedBy, float effectStartX, float effectStartY,
                    float effectDelay);
    void GainPuzzle(int amount, EarnedBy earnedBy);
    // A Puzzle skin that can take one more piece, chosen uniformly; excludePuzzleList holds pieces
    // already promised to skins (skin id -> count). -1 when no skin needs a piece.
    int GetRandomPuzzleIndex(const std::map<int, int>& excludePuzzleList);

    // Songs. Ids without a table row are locked and have no records.
    bool IsSongLevelUnlocked(int id) const;
    bool IsSongUnlock(int id);
    void GainSongUnlockPoint(int id, int amount, LobbySonButtonPlacement placement);
    int GetSongUnlockPoint(int id);
    void AddPlayCount(int songID);
    int GetSongPlayCount(int songID);
    int GetTotalPlayCount();
    bool IsBestScore(ModeType modeType, int songID, int score);
    bool ChangeBestScore(ModeType modeType, int songID, int score);
    int GetBestScore(ModeType modeType, int songId);
    bool ChangeBestTier(int songId, int tier);
    int GetBestTier(int songId);
    void SetFavorite(int songId, bool isFavorite);
    bool IsFavoriteSong(int songId);
    std::vector<SongData*> GetFavoriteSongList();
    // The most played song (the lowest id on a tie); none without songs.
    SongData* GetFavoriteSongData();
    // A song to offer after `currentSong`: a locked one whose level is reached if there is any, else
    // any other song whose level is reached; none when no other song's level is reached.
    SongData* GetRecommendSong(const SongData* currentSong);
    int GetUnlockSongCount();

    // Daily spins: the kind of turn left today, and one turn of that kind used.
    SpinType GetSpinType() const;
    void SpinComplete(SpinType spinType);

    // Ready-made skins.
    bool IsCompleteTileUnlock(int id);
    void GainCompleteTileUnlockPoint(int id, int amount, EarnedBy earnedBy);
    int GetCompleteTileUnlockPoint(int id);
    bool IsRemainLockedAdTile();
    int GetUnlockTileCount();

    // Selection.
    void SetSelectedTileIndex(SelectTileType tileType, int id);
    int GetSelectedTileIndex() const;
    bool IsSelectedTile(SelectTileType tileType, int id) const;
    bool IsSelectCustomizeTile() const;
    // Custom: the slot's picture; Completed: the skin's sprite; none for anything else.
    std::shared_ptr<Sprite> GetTileSprite(SelectTileType tileType, int id);
    std::shared_ptr<Sprite> GetSelectedTileSprite();
    Color GetSelectedLongTileColor() const;
    // The selected tile's name; empty when the selection names no tile.
    std::string GetSelectedTileName();

    // Custom tile slots.
    int GetCustomizeTileSlotCount() const;
    std::vector<CustomTileCustomizeData>& GetCustomTileList();
    CustomTileCustomizeData* GetCustomTileData(int index);
    std::shared_ptr<Texture2D> GetCustomTileTexture(int index);
    std::shared_ptr<Sprite> GetCustomTileSprite(int index);
    // Buys one more slot for GameOption::tileSlotPrice jewels; nothing happens with too few.
    void AddCustomTile();
    // Stores a painted tile (encoded as PNG at once) and its name; an index outside the list is ignored.
    void SaveCustomTileData(int index, const Texture2D& texture, const std::string& name);
    // The same with the picture already encoded.
    void SaveCustomTileData(int index, std::vector<uint8_t> pngData, const std::string& name);

private:
    struct Subscription {
        DataChangeEvent action;
        uint64_t serial;
    };

    void SetTimeData();
    void SetDailyData();
    ContentUserData_Song* SongEntry(int id);
    ContentUserData_CompleteTile* TileEntry(int id);
    // The stored record as text: the text itself, or the JSON form of a value of another kind.
    static std::string StoredRecordText();
    // Copies an unreadable record into the data folder; false when it could not be kept.
    bool KeepBadRecordAside(const std::string& text);
    void ReportSaveFailure();
    // Puts the record's text in the store; false when this manager must not or cannot save.
    bool PutRecordInStore();
    void ScheduleSave(double dueAt);
    Sequence SaveWhenDue();

    std::map<EventType, std::vector<Subscription>> eventList;
    uint64_t nextSerial = 1;
    // False while an unreadable stored record exists only in the store itself.
    bool recordSafe = true;
    bool savePending = false;
    double saveDueAt = 0;
    SequenceHandle pendingSave;
    // A failing disk is told to the player once, not at every change, until a save works again.
    bool saveFailing = false;
};
