#pragma once
#include <string>

// `--add-song FILE`: adds a .mid or .json file to the player's songs and says under which id it plays.
// Returns the exit status: 0 when added (or already there), 2 when the file is refused.
int AddSongFromCommandLine(const std::string& path);
