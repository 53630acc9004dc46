#pragma once
#include <cstdint>

// The first steps of a brand-new player, each reported once per run of the app.
enum class InitialLaunchFunnelSteps : int32_t {
    _01AppLaunched = 0,
    _01_1AgeGate = 1,
    _02FirstGameScreenIsDisplayed = 2,
    _03FirstTimeTouched = 3,
    _03_3FirstPlay = 4,
    _04EnteredFirstGamePlayScreen = 5,
    _05TouchedStartTile = 6,
    _06FirstPlayFinished = 7,
    _07BackToLobby = 8,
    _08FirstTimeUnlockSong = 9,
};
