/*
 * Pairs the non-drum notes of a MIDI file with the notes of its chart by rank and counts how many
 * melody onsets land on a tile start. File notes become seconds through TempoMap, both lists are
 * sorted by one rule, and a single walk over them fills the counts. File time decides which onsets
 * count, chart time whether a tile meets them, since shortened silences set the two clocks apart.
 */
#include "data/chart/midi/MelodyCoverage.h"

#include <algorithm>
#include <string>

#include "data/chart/midi/MidiMelodyFinder.h"
#include "data/chart/midi/TempoMap.h"

namespace {
constexpr int kDrumChannel = 9;
constexpr double kRow = 0.25;

struct Sounded {
    double time;
    int key;
    bool melody;
};
}  // namespace

MelodyCoverage MelodyCoverage::Measure(const MidiFile& file,
                                       const std::vector<MidiChartConverter::Part>& melody,
                                       const Song& song) {
    MelodyCoverage coverage;
    if (song.chordList.empty()) return coverage;
    coverage.firstTileSeconds = song.chordList.front().startTime;
    // The chart keeps every note in the file's order (time, then higher keys first) with only silences
    // shortened, so the n-th note of the file is the n-th note of the chart.
    const TempoMap tempo(file);
    std::vector<Sounded> heard;
    for (const MidiFile::Note& n : file.notes) {
        if (n.channel == kDrumChannel) continue;
        const bool inMelody =
            std::any_of(melody.begin(), melody.end(), [&](const MidiChartConverter::Part& p) {
                return p.track == n.track && (p.channel < 0 || p.channel == n.channel);
            });
        // The key is folded as the converter folds it, because the order of notes at one time
        // depends on the folded key.
        heard.push_back({tempo.Seconds(n.startTick), MidiChartConverter::FoldIntoRange(n.key), inMelody});
    }
    const auto order = [](const auto& a, const auto& b) {
        return a.time != b.time ? a.time < b.time : a.key > b.key;
    };
    std::stable_sort(heard.begin(), heard.end(), order);
    std::vector<Sounded> charted;
    for (const Chord& chord : song.chordList) {
        for (const Note& note : chord.noteList)
            charted.push_back({static_cast<double>(chord.startTime) + note.delay, 0, false});
    }
    std::stable_sort(charted.begin(), charted.end(), order);
    std::vector<double> tileTimes;
    for (const Chord& chord : song.chordList) tileTimes.push_back(chord.startTime);

    double lastOnset = -1e9;
    double groupStart = -1e9;
    for (size_t i = 0; i < heard.size() && i < charted.size(); ++i) {
        if (!heard[i].melody) continue;
        // One onset per chord as played, and only onsets a row apart: closer ones share a tile.
        if (heard[i].time <= groupStart + MidiMelodyFinder::kChordWindow) continue;
        groupStart = heard[i].time;
        if (heard[i].time - lastOnset < kRow - 1e-6) continue;
        // Moves only for a counted onset: of chords at 0, 0.2 and 0.4 s, the second is passed over
        // and the third still counts.
        lastOnset = heard[i].time;
        ++coverage.onsets;
        const double t = charted[i].time;
        // The converter may start a tile up to a chord window before its melody note, to take in
        // early accompaniment, so the search begins that far back. It needs tileTimes ascending;
        // the extra millisecond absorbs rounding.
        const auto tile =
            std::lower_bound(tileTimes.begin(), tileTimes.end(), t - MidiMelodyFinder::kChordWindow - 1e-3);
        if (tile != tileTimes.end() && *tile <= t + 1e-3) ++coverage.onTiles;
    }
    coverage.share = coverage.onsets ? static_cast<double>(coverage.onTiles) / coverage.onsets : 0.0;
    return coverage;
}
