#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/chart/midi/MidiChartConverter.h"

// The notes of a MIDI file on the chart's clock, as the import shapes them into tiles.
namespace MidiTimeline {

struct TimedNote {
    int track;
    int channel;
    int key;
    int velocity;
    double time;  // seconds
    double duration;
    int64_t startTick;
};

bool InParts(const TimedNote& note, const std::vector<MidiChartConverter::Part>& parts);

// Cuts the lead-in down to half a second and every silence longer than four seconds down to two,
// moving the notes after it earlier. `notes` are in time order. Returns the seconds cut (lead-in,
// inside).
std::pair<double, double> CloseSilences(std::vector<TimedNote>& notes);

// Onsets of the highest voice of the melody parts, each a group of note indices. Notes starting
// within the chord window of a first one are one group, as a person plays a chord; a group counts
// when its top note is not below a melody note still held from before (a note released just after
// the next starts is legato, not held).
std::vector<std::vector<size_t>> MelodyOnsets(const std::vector<TimedNote>& notes,
                                              const std::vector<MidiChartConverter::Part>& parts);

// `melody` with onsets of the other parts added where the melody rests for more than two seconds (an
// intro, an interlude, the end): the tops of their chords, at most one every half second, so the board
// keeps playing and no tile gathers seconds of accompaniment.
std::vector<std::vector<size_t>> WithRestTiles(const std::vector<TimedNote>& notes,
                                               std::vector<std::vector<size_t>> melody);

}  // namespace MidiTimeline
