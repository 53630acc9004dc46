#pragma once
#include <optional>
#include <string>
#include <vector>

// What the player or tester asked for on the command line.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    long frames = -1;  // stop after this many frames; -1 runs until quit
    std::string dataDir;
    int width = 0, height = 0;  // --size WxH
    std::string screenshot;     // saved at the last frame (or at --frames N)
    int songId = -1;            // --song N: straight into the game
    std::string mode = "slow";  // --mode slow|fast
    bool autoplay = false;
    int autoplayMiss = 0;    // --autoplay-miss K: the bot presses an empty lane instead of its K-th tile
    int passes = 2;          // --passes N: fast-mode passes before the headless bot misses on purpose
    std::string contentDir;  // --content DIR: another content folder
    int renderPreview = -1;  // --render-preview N
    std::string out;
    double seconds = 30;
    bool resetProgress = false;
    bool drawEveryFrame = false;  // headless: draw frames nobody reads, as a window would
    int fps = 0;                  // --fps 50|60|120, or kFpsVsync; 0 keeps the configured frame rate
    bool yes = false;
    std::string ads = "normal";  // --ads normal|fail|off
    std::string inputScript;     // --input-script FILE
    std::string addSong;         // --add-song FILE|DIR: import songs into the data folder and quit
    std::string tracks;          // --tracks LIST: the melody's tracks for --add-song
    // Files named without an option (what a desktop's "Open with" passes): offered to the song import
    // once the lobby is up, as if dropped onto the window.
    std::vector<std::string> openFiles;
};

// A preview longer than this would hold more audio in memory than any song needs.
inline constexpr double kMaxPreviewSeconds = 600;
constexpr int kFpsVsync = -1;

// Parses argv; on a bad argument returns none and fills `error`.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error);
const char* UsageText();
