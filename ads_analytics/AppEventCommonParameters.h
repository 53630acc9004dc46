#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/services/AnalyticsParams.h"

// The player-state values that events carry before their own parameters; the key is the name.
enum class ParamType : int32_t {
    PLATFORM = 0,
    OS_VERSION = 1,
    PLAYER_ID = 2,
    PLAYER_LEVEL = 3,
    PLAYER_TOTAL_PLAY_COUNT = 4,
    FAVORITE_SONG_TITLE = 5,
    COUNT_UNLOCKED_SONGS = 6,
    COUNT_UNLOCKED_TILES = 7,
    DID_PLAYER_EVER_WATCH_REWARD_AD = 8,
    PLAYER_DAYS_SINCE_INSTALL = 10,
    TILE = 11,
    IS_SOUND_ON = 12,
    PLAYER_TOTAL_REWARD_AD_COUNT = 13,
    IS_FIRST_SESSION = 14,
    CUSTOM_TILE_COUNT = 15,
    SESSION_COUNT_PLAY = 16,
    Max = 17,
};

std::string ParamTypeName(ParamType type);

// Reads the common parameters from the player data and the device.
class AppEventCommonParameters {
public:
    // What the device tells about itself. Until a device service supplies them the identifier and
    // the system description are empty and the sound counts as on.
    struct Device {
        std::function<std::string()> uniqueIdentifier;
        std::function<std::string()> operatingSystem;
        std::function<bool()> mediaVolumeAboveZero;
    };
    static inline Device device;

    // Sets each listed parameter in order.
    static void SetCommonParamList(AnalyticsParams& dicParam, std::initializer_list<ParamType> paramList);
    static AnalyticsParams::Value GetValue(ParamType type);
    // A selected tile as reported: its index, plus 10000 for a custom tile.
    static int32_t TileNumber(bool custom, int index) { return custom ? index + 10000 : index; }
};
