/*
 * Defines the places and outcomes that adverts are reported under, and turns the places into text.
 * AdMobManager puts the names in its trace lines, and AppEventManager sends them as parameters
 * after replacing underscores with spaces, so Song_Unlock arrives as "Song Unlock". Changing a
 * returned string therefore changes the reported data.
 */
#pragma once
#include <cstdint>
#include <string>

// Where an interstitial is shown; reported in analytics.
enum class InterstitialAdPlacement : int32_t {
    IngameToResult = 0,
    ResultToLobby = 1,
    ResultAndRestart = 2,
    CustomToLobby = 3,
    LobbyStay = 4,
    ETC = 5,
};

// Which offer a rewarded advert pays for; reported in analytics.
enum class RewardAdPlacement : int32_t {
    None = 0,
    Continue = 1,
    Song_Unlock = 2,
    Tile_Unlock = 3,
    Shop_Bonus_Jewel = 4,
    Result_Jewel = 5,
    Daily_Spin = 6,
    ETC = 7,
};

// How a rewarded-advert offer ended, for the conversion funnel.
enum class RewardAdStep : int32_t { PopupClose = 0, Cancel = 1, Complete = 2 };

// A value outside the enum, such as a cast 9, also gives "ETC", so the result is never empty.
inline std::string InterstitialAdPlacementName(InterstitialAdPlacement p) {
    switch (p) {
        case InterstitialAdPlacement::IngameToResult: return "IngameToResult";
        case InterstitialAdPlacement::ResultToLobby: return "ResultToLobby";
        case InterstitialAdPlacement::ResultAndRestart: return "ResultAndRestart";
        case InterstitialAdPlacement::CustomToLobby: return "CustomToLobby";
        case InterstitialAdPlacement::LobbyStay: return "LobbyStay";
        default: return "ETC";
    }
}

// None keeps its own name; only ETC and values without an enumerator share the default.
inline std::string RewardAdPlacementName(RewardAdPlacement p) {
    switch (p) {
        case RewardAdPlacement::None: return "None";
        case RewardAdPlacement::Continue: return "Continue";
        case RewardAdPlacement::Song_Unlock: return "Song_Unlock";
        case RewardAdPlacement::Tile_Unlock: return "Tile_Unlock";
        case RewardAdPlacement::Shop_Bonus_Jewel: return "Shop_Bonus_Jewel";
        case RewardAdPlacement::Result_Jewel: return "Result_Jewel";
        case RewardAdPlacement::Daily_Spin: return "Daily_Spin";
        default: return "ETC";
    }
}
