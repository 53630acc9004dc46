#pragma once
#include <cstdint>
#include <vector>

#include "data/chart/midi/MidiFile.h"

// Turns MIDI ticks into seconds through the file's tempo changes (120 beats per minute until the first).
class TempoMap {
public:
    explicit TempoMap(const MidiFile& file);
    double Seconds(int64_t tick) const;

private:
    struct Segment {
        int64_t tick;
        double seconds;  // time at `tick`
        double secondsPerTick;
    };
    std::vector<Segment> segments;
};
