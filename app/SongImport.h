#pragma once
#include <string>

// `--add-song FILE`: adds a .mid or .json file to the player's songs and says under which id it plays.
// Returns the exit status: 0 when added (or already there), 2 when the file is refused.
int AddSongFromCommandLine(const std::string& path);

// Files dropped onto the window since the last call become the player's songs and join the song table
// at once. A refused file is reported on stderr and changes nothing.
void AddDroppedSongs();
