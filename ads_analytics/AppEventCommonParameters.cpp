/*
 * Turns a list of parameter types into named values on an event. SetCommonParamList takes the key
 * from ParamTypeName and the value from GetValue, which reads the player data, the session data or
 * the device callbacks at that moment. Nothing is cached, so an event carries the state at the
 * time it is built, and callers must change the state before or after building it accordingly.
 */
#include "ads_analytics/AppEventCommonParameters.h"

#include "data/GameDataManager.h"
#include "progression/PlayerDataManager.h"
#include "progression/SessionData.h"

namespace {
const char* YesNo(bool yes) {
    return yes ? "YES" : "NO";
}
}  // namespace

// The returned text is the key under which the value is sent, so it must stay stable even if an
// enumerator is renamed. The enum skips 9; a cast of that number gives "Max", and GetValue returns
// an empty string for it.
std::string ParamTypeName(ParamType type) {
    switch (type) {
        case ParamType::PLATFORM:
            return "PLATFORM";
        case ParamType::OS_VERSION:
            return "OS_VERSION";
        case ParamType::PLAYER_ID:
            return "PLAYER_ID";
        case ParamType::PLAYER_LEVEL:
            return "PLAYER_LEVEL";
        case ParamType::PLAYER_TOTAL_PLAY_COUNT:
            return "PLAYER_TOTAL_PLAY_COUNT";
        case ParamType::FAVORITE_SONG_TITLE:
            return "FAVORITE_SONG_TITLE";
        case ParamType::COUNT_UNLOCKED_SONGS:
            return "COUNT_UNLOCKED_SONGS";
        case ParamType::COUNT_UNLOCKED_TILES:
            return "COUNT_UNLOCKED_TILES";
        case ParamType::DID_PLAYER_EVER_WATCH_REWARD_AD:
            return "DID_PLAYER_EVER_WATCH_REWARD_AD";
        case ParamType::PLAYER_DAYS_SINCE_INSTALL:
            return "PLAYER_DAYS_SINCE_INSTALL";
        case ParamType::TILE:
            return "TILE";
        case ParamType::IS_SOUND_ON:
            return "IS_SOUND_ON";
        case ParamType::PLAYER_TOTAL_REWARD_AD_COUNT:
            return "PLAYER_TOTAL_REWARD_AD_COUNT";
        case ParamType::IS_FIRST_SESSION:
            return "IS_FIRST_SESSION";
        case ParamType::CUSTOM_TILE_COUNT:
            return "CUSTOM_TILE_COUNT";
        case ParamType::SESSION_COUNT_PLAY:
            return "SESSION_COUNT_PLAY";
        default:
            return "Max";
    }
}

AnalyticsParams::Value AppEventCommonParameters::GetValue(ParamType type) {
    PlayerDataManager* player = PlayerDataManager::Instance();
    switch (type) {
        case ParamType::PLATFORM:
            return std::string("Mobile Android");
        case ParamType::OS_VERSION:
            // The callback is tested on each call, so a device service installed later takes
            // effect from the next event.
            return device.operatingSystem ? device.operatingSystem() : std::string();
        case ParamType::PLAYER_ID:
            return device.uniqueIdentifier ? device.uniqueIdentifier() : std::string();
        case ParamType::PLAYER_LEVEL:
            return player->GetLevel();
        case ParamType::PLAYER_TOTAL_PLAY_COUNT:
            return player->GetTotalPlayCount();
        case ParamType::FAVORITE_SONG_TITLE: {
            const SongData* song = player->GetFavoriteSongData();
            // With no favourite song the parameter is still sent, as an empty string.
            return song ? song->GetSongEngTitle() : std::string();
        }
        case ParamType::COUNT_UNLOCKED_SONGS:
            return player->GetUnlockSongCount();
        case ParamType::COUNT_UNLOCKED_TILES:
            return player->GetUnlockTileCount();
        case ParamType::DID_PLAYER_EVER_WATCH_REWARD_AD:
            // Derived from the completed count, so a video closed without a reward does not turn
            // this to YES.
            return std::string(YesNo(player->GetRewardAdCompleteCount() > 0));
        case ParamType::PLAYER_DAYS_SINCE_INSTALL:
            return player->GetDaySinceRegister();
        case ParamType::TILE:
            // Standard tile 3 is reported as 3 and custom tile 3 as 10003, which keeps the two
            // kinds apart in a single number.
            return TileNumber(player->IsSelectCustomizeTile(), player->GetSelectedTileIndex());
        case ParamType::IS_SOUND_ON:
            return std::string(YesNo(device.mediaVolumeAboveZero ? device.mediaVolumeAboveZero() : true));
        case ParamType::PLAYER_TOTAL_REWARD_AD_COUNT:
            return player->GetRewardAdCompleteCount();
        case ParamType::IS_FIRST_SESSION:
            return std::string(YesNo(player->IsFirstPlay()));
        case ParamType::CUSTOM_TILE_COUNT:
            return player->GetCustomizeTileSlotCount();
        case ParamType::SESSION_COUNT_PLAY:
            // Read from the session data, not the saved player data, unlike the total play count.
            return SessionData::normalModePlayCount;
        default:
            return std::string();
    }
}

void AppEventCommonParameters::SetCommonParamList(AnalyticsParams& dicParam,
                                                  std::initializer_list<ParamType> paramList) {
    // A caller that later sets a parameter with one of these keys is writing to the same name, so
    // event-specific keys should differ from them.
    for (const ParamType type : paramList) dicParam.Set(ParamTypeName(type), GetValue(type));
}
