#include "data/chart/midi/MidiTimeline.h"

#include <algorithm>
#include <cmath>

#include "data/chart/midi/MidiMelodyFinder.h"

namespace MidiTimeline {

namespace {
// The board starts with the music: at most this much of the file's lead-in is kept.
constexpr double kLeadIn = 0.5;
// A silence longer than kLongestSilence inside the file is shortened to kClosedSilence.
constexpr double kLongestSilence = 4.0;
constexpr double kClosedSilence = 2.0;
// A rest of the melody longer than this is played from the other parts' tiles, one at most this often.
constexpr double kMelodyRest = 2.0;
constexpr double kRestTileSpacing = 0.5;
// A melody note that sounds on for less than this past the next onset overlaps it as legato playing
// does; one held longer is a held note the next onset sounds under.
constexpr double kLegato = 0.15;
}  // namespace

bool InParts(const TimedNote& note, const std::vector<MidiChartConverter::Part>& parts) {
    return std::any_of(parts.begin(), parts.end(), [&](const MidiChartConverter::Part& p) {
        return p.track == note.track && (p.channel < 0 || p.channel == note.channel);
    });
}

std::pair<double, double> CloseSilences(std::vector<TimedNote>& notes) {
    double shift = std::max(0.0, notes.front().time - kLeadIn);
    const double leadIn = shift;
    double soundingUntil = notes.front().time;
    for (TimedNote& n : notes) {
        if (n.time - soundingUntil > kLongestSilence) shift += n.time - soundingUntil - kClosedSilence;
        soundingUntil = std::max(soundingUntil, n.time + n.duration);
        n.time = std::round((n.time - shift) * 1e6) / 1e6;
    }
    return {leadIn, shift - leadIn};
}

std::vector<std::vector<size_t>> MelodyOnsets(const std::vector<TimedNote>& notes,
                                              const std::vector<MidiChartConverter::Part>& parts) {
    std::vector<std::vector<size_t>> onsets;
    std::vector<size_t> active;
    size_t i = 0;
    while (i < notes.size()) {
        if (!InParts(notes[i], parts)) {
            ++i;
            continue;
        }
        std::vector<size_t> group;
        const double first = notes[i].time;
        for (; i < notes.size() && notes[i].time <= first + MidiMelodyFinder::kChordWindow; ++i) {
            if (InParts(notes[i], parts)) group.push_back(i);
        }
        // A note released just after the next one starts is legato, not held over it.
        std::erase_if(active, [&](size_t a) { return notes[a].time + notes[a].duration <= first + kLegato; });
        int top = 0;
        for (size_t g : group) top = std::max(top, notes[g].key);
        const bool underHeld =
            std::any_of(active.begin(), active.end(), [&](size_t a) { return notes[a].key > top; });
        active.insert(active.end(), group.begin(), group.end());
        if (!underHeld) onsets.push_back(std::move(group));
    }
    return onsets;
}

std::vector<std::vector<size_t>> WithRestTiles(const std::vector<TimedNote>& notes,
                                               std::vector<std::vector<size_t>> melody) {
    std::vector<std::vector<size_t>> result;
    size_t next = 0;           // the first note not yet looked at
    double restFrom = -1e300;  // when the melody last stopped sounding
    double lastTile = -1e300;
    const auto fill = [&](double until) {
        while (next < notes.size() && notes[next].time <= until - kRestTileSpacing + 1e-9) {
            const double start = notes[next].time;
            if (start < restFrom || start - lastTile < kRestTileSpacing - 1e-9) {
                ++next;
                continue;
            }
            std::vector<size_t> group;
            for (; next < notes.size() && notes[next].time <= start + MidiMelodyFinder::kChordWindow; ++next)
                group.push_back(next);
            result.push_back(std::move(group));
            lastTile = start;
        }
    };
    for (auto& group : melody) {
        const double start = notes[group.front()].time;
        if (start - restFrom > kMelodyRest) fill(start);
        while (next < notes.size() && notes[next].time <= start) ++next;
        for (size_t g : group) restFrom = std::max(restFrom, notes[g].time + notes[g].duration);
        lastTile = start;
        result.push_back(std::move(group));
    }
    double end = restFrom;
    for (size_t i = next; i < notes.size(); ++i) end = std::max(end, notes[i].time + kRestTileSpacing);
    if (end - restFrom > kMelodyRest) fill(end);
    return result;
}

}  // namespace MidiTimeline
