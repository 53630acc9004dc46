#pragma once
#include <string>

#include "gameplay/GameLaunch.h"

// Registers the builders of the four scenes under their scene names.
void RegisterGameScenes();

// Skips the start-up scenes: makes the managers and goes straight to the game scene on a song.
// False (with the reason) when there is no such song or its chart cannot be read.
bool StartGameDirect(int songId, const GameLaunch::DirectStart& options, std::string& error);
