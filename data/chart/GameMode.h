#pragma once
#include <cstdint>

// The two ways a song is played: once through (slow) or endlessly with a rising tempo (fast).
enum class ModeType : int32_t { Slow = 0, Fast = 1 };

// The enumeration value's name ("Slow", "Fast"), as used in texts keyed by mode.
constexpr const char* ModeTypeName(ModeType type) {
    return type == ModeType::Fast ? "Fast" : "Slow";
}

// One tempo mode of a song.
class GameMode {
public:
    GameMode() = default;
    GameMode(ModeType type, int32_t bpm, int32_t ppq, int32_t line, int32_t songPlayCount)
        : type(type), bpm(bpm), ppq(ppq), line(line), songPlayCount(songPlayCount) {}

    ModeType type = ModeType::Slow;
    // Starting tempo of the board.
    int32_t bpm = 0;
    // Added to the goal tempo at every speed-up (a tempo step despite the name).
    int32_t ppq = 0;
    // Lanes the mode is played on.
    int32_t line = 4;
    int32_t songPlayCount = 1;
};
