#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/chart/midi/MidiFile.h"

// Where an imported chart raises the tempo (the speed-ups that make a run's tier).
class MidiSpeedUps {
public:
    struct TilePlace {
        int64_t tick;  // the file's tick of the tile's first melody note
        double time;   // the tile's chart time
    };
    // The tiles (indices into `tiles`, in order) that raise the tempo: the first tile of every 8 bars
    // (16 in long pieces) and of every tempo or key change, at least two seconds apart; with three spread
    // evenly added when the phrases give fewer. Never the first tile, at most one a tile, so the work
    // follows the tiles, not the ticks the file claims.
    static std::vector<size_t> Place(const MidiFile& file, const std::vector<TilePlace>& tiles);
};
