#pragma once

// Registers the builders of the four scenes under their scene names.
void RegisterGameScenes();
