#pragma once

// The whole program: parses the command line, opens the window or the headless backend, runs the game
// until it quits and returns the exit status (0 done, 1 failed, 2 bad command line).
int RunKeyfall(int argc, char** argv);
