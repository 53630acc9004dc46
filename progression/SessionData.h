#pragma once
#include <cstdint>

class SongData;

// What the current program run is doing; never stored.
struct SessionData {
    static inline int32_t normalModePlayCount = 0;
    // The song chosen to play (the game's own `GameManager::SetGameSong`), kept here so the reports
    // below the game read it without asking the game; owned by the song table.
    static inline SongData* gameSong = nullptr;
};
