#pragma once
#include <string>

// `--add-song FILE|DIR [--tracks LIST]`: adds a .mid or .json file (or every such file of a folder) to
// the player's songs and says, a line per file, under which id it plays or why it was refused. `tracks`
// names the melody's tracks of a single MIDI file ("2,3", or "0:2" for channel 2 of track 0); empty
// lets the game find the tune. Returns the exit status: 0 when every file was added (or already
// there), 2 when any was refused.
int AddSongFromCommandLine(const std::string& path, const std::string& tracks = "");

// Removes the player's song `id`: its chart, its progress in the save record and its row in the song
// table (PlayerSongRemoval::Remove). False, with `error`, when it is no player's song or cannot be deleted.
bool RemovePlayerSong(int id, std::string& error);

// Files dropped onto the window open the import popup in the lobby, one after another; a file that
// cannot be added is refused with a notice (and a line on stderr) and changes nothing.
void AddDroppedSongs();
