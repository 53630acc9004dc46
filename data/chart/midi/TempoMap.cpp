/*
 * The constructor adds up the time at which each tempo segment begins, so Seconds needs only one
 * binary search and one linear step.
 */
#include "data/chart/midi/TempoMap.h"

#include <algorithm>

TempoMap::TempoMap(const MidiFile& file) {
    const double quarter = file.ticksPerQuarter;
    segments.push_back({0, 0.0, 0.5 / quarter});
    for (const MidiFile::Tempo& tempo : file.tempos) {
        const Segment& last = segments.back();
        const double seconds =
            last.seconds + static_cast<double>(tempo.tick - last.tick) * last.secondsPerTick;
        // Computed before segments changes, because last refers into the vector and push_back may
        // move its elements.
        const Segment next{tempo.tick, seconds, tempo.microsPerQuarter / 1e6 / quarter};
        // Several changes at one tick: the last one holds.
        if (last.tick == tempo.tick) {
            segments.back() = next;
        } else {
            segments.push_back(next);
        }
    }
}

double TempoMap::Seconds(int64_t tick) const {
    const auto after = std::upper_bound(segments.begin(), segments.end(), tick,
                                        [](int64_t t, const Segment& s) { return t < s.tick; });
    // The first segment starts at tick 0, so any tick from 0 up has one before `after`.
    const Segment& s = *(after - 1);
    return s.seconds + static_cast<double>(tick - s.tick) * s.secondsPerTick;
}
