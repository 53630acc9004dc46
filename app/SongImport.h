#pragma once
#include <string>

// `--add-song FILE`: adds a .mid or .json file to the player's songs and says under which id it plays.
// Returns the exit status: 0 when added (or already there), 2 when the file is refused.
int AddSongFromCommandLine(const std::string& path);

// Files dropped onto the window open the import popup in the lobby, one after another; a file that
// cannot be added is refused with a notice (and a line on stderr) and changes nothing.
void AddDroppedSongs();
