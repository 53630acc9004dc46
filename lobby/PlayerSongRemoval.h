#pragma once
#include <string>

// Removes one of the player's own songs everywhere at once: its chart in the songs folder, its row in
// the song table, every record of it in the save, and any preview or game choice that still points at
// it. False with `error` (one line) when the song is not the player's or its file stays.
class PlayerSongRemoval {
public:
    static bool Remove(int id, std::string& error);
};
