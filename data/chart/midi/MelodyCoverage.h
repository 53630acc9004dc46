#pragma once
#include <vector>

#include "data/chart/Song.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiFile.h"

// How well a chart made from a MIDI file follows a given melody: the share of the melody's onsets that
// are at least a board row apart and start a tile, and when the first tile comes. Used to check imports
// against a known tune (tests, and `keyfall-chart check`).
struct MelodyCoverage {
    int onsets = 0;  // melody onsets a row or more after the previous one
    int onTiles = 0;
    double share = 0.0;
    double firstTileSeconds = 0.0;  // chart time of the first tile (seconds at tempo 120)

    // `melody`: the parts that carry the tune in `file`; `song`: the chart imported from `file`.
    static MelodyCoverage Measure(const MidiFile& file, const std::vector<MidiChartConverter::Part>& melody,
                                  const Song& song);
};
