#pragma once
#include <string>

class Song;

// Plays a song's lobby preview through the mixer and writes the first `seconds` of what the mixer put out
// to a WAV file. The render drives the mixer itself, a frame of the runtime for every frame's worth of
// sound, so every note lands where the game would play it and the same song always renders the same. Opens
// the headless mixer when none is open. Returns 0 on success, or 1 after printing the reason to stderr.
int RenderPreviewToWav(const Song& song, const std::string& path, float seconds);
// The same for a song of the song table, by id.
int RenderPreviewToWav(int songId, const std::string& path, float seconds);
