#include "data/chart/midi/MidiChartConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "data/chart/SongParser.h"
#include "data/chart/midi/MidiError.h"
#include "data/chart/midi/TempoMap.h"

namespace {

constexpr double kRow = 0.25;  // chart time of one board row
constexpr int kDrumChannel = 9;
// Slow mode aims at this many tiles per second at its starting tempo (at most the file's own).
constexpr double kSlowTilesPerSecond = 3.0;
// A note held this many rows is a long tile whatever the rhythm; a shorter one (two rows at least) only
// when it outlasts the usual spacing of the melody within kRhythmWindow gaps either side.
constexpr int kLongRows = 4;
constexpr size_t kRhythmWindow = 4;

struct TimedNote {
    int track;
    int key;
    int velocity;
    double time;
    double duration;
    int64_t startTick;
};

enum class Kind { Single, Double, Big };

struct Tile {
    double time;
    int row;
    Kind kind;
    double held;     // how long its top melody note sounds
    int length = 0;  // rows, for a long tile
    std::vector<size_t> notes;
};

// Chart times are kept to the microsecond so the text stays short and reads back to the same value.
double Microseconds(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

int RowOf(double time) {
    return static_cast<int>(SongParser::RoundEven(static_cast<float>(time) * 4.0f));
}

std::string Number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

int BusiestTrack(const std::vector<TimedNote>& notes, int trackCount) {
    std::vector<int> counts(static_cast<size_t>(std::max(trackCount, 1)), 0);
    for (const TimedNote& n : notes) ++counts[static_cast<size_t>(n.track)];
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Onsets of the highest voice of the melody tracks: a group of notes starting together counts when its
// top note is not below a melody note still sounding from before.
std::vector<std::vector<size_t>> MelodyOnsets(const std::vector<TimedNote>& notes,
                                              const std::vector<int>& tracks) {
    std::vector<std::vector<size_t>> onsets;
    std::vector<size_t> active;
    size_t i = 0;
    while (i < notes.size()) {
        std::vector<size_t> group;
        const int64_t tick = notes[i].startTick;
        for (; i < notes.size() && notes[i].startTick == tick; ++i) {
            if (std::find(tracks.begin(), tracks.end(), notes[i].track) != tracks.end()) group.push_back(i);
        }
        if (group.empty()) continue;
        const double now = notes[group.front()].time;
        std::erase_if(active, [&](size_t a) { return notes[a].time + notes[a].duration <= now + 1e-9; });
        int top = 0;
        for (size_t g : group) top = std::max(top, notes[g].key);
        const bool underHeld =
            std::any_of(active.begin(), active.end(), [&](size_t a) { return notes[a].key > top; });
        active.insert(active.end(), group.begin(), group.end());
        if (!underHeld) onsets.push_back(std::move(group));
    }
    return onsets;
}

Kind KindOf(const std::vector<TimedNote>& notes, const std::vector<size_t>& group, double averageVelocity,
            double& held) {
    const size_t topIndex = *std::max_element(
        group.begin(), group.end(), [&](size_t a, size_t b) { return notes[a].key < notes[b].key; });
    const TimedNote& top = notes[topIndex];
    held = top.duration;
    // Notes within an octave of the top are the melody hand; a bass under it does not make a double.
    std::vector<int> upper;
    for (size_t g : group) {
        if (notes[g].key >= top.key - 12 &&
            std::find(upper.begin(), upper.end(), notes[g].key) == upper.end())
            upper.push_back(notes[g].key);
    }
    const bool accent = top.velocity >= 90 && top.velocity >= averageVelocity + 20;
    if (upper.size() >= 3 || accent) return Kind::Big;
    if (upper.size() == 2) return Kind::Double;
    return Kind::Single;
}

// The rows between melody tiles around tile k: the median of up to four gaps on either side.
int UsualSpacing(const std::vector<int>& gaps, size_t k) {
    const size_t from = k > kRhythmWindow ? k - kRhythmWindow : 0;
    const size_t to = std::min(gaps.size(), k + kRhythmWindow);
    if (from >= to) return 0;
    std::vector<int> around(gaps.begin() + static_cast<std::ptrdiff_t>(from),
                            gaps.begin() + static_cast<std::ptrdiff_t>(to));
    const auto middle = around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2);
    std::nth_element(around.begin(), middle, around.end());
    return *middle;
}

// Phrase boundaries in seconds: every 8 bars (16 in long pieces), and every tempo or key change.
std::vector<double> SpeedUpTimes(const MidiFile& file, const TempoMap& tempo) {
    std::vector<int64_t> barTicks;
    size_t signature = 0;
    int numerator = 4, denominator = 4;
    for (int64_t tick = 0; tick <= file.lastTick;) {
        while (signature < file.timeSignatures.size() && file.timeSignatures[signature].tick <= tick) {
            numerator = file.timeSignatures[signature].numerator;
            denominator = file.timeSignatures[signature].denominator;
            ++signature;
        }
        barTicks.push_back(tick);
        tick += std::max<int64_t>(1, int64_t{file.ticksPerQuarter} * 4 * numerator / denominator);
    }
    const size_t phrase = barTicks.size() > 48 ? 16 : 8;
    std::vector<int64_t> ticks;
    for (size_t bar = phrase; bar < barTicks.size(); bar += phrase) ticks.push_back(barTicks[bar]);
    for (const auto& t : file.tempos) ticks.push_back(t.tick);
    for (const auto& k : file.keySignatures) ticks.push_back(k.tick);
    std::sort(ticks.begin(), ticks.end());
    std::vector<double> times;
    for (int64_t tick : ticks) {
        if (tick <= 0) continue;
        const double time = Microseconds(tempo.Seconds(tick));
        // Boundaries closer than two seconds are one boundary.
        if (times.empty() || time - times.back() >= 2.0) times.push_back(time);
    }
    return times;
}

}  // namespace

int MidiChartConverter::FoldIntoRange(int key) {
    while (key < kLowestKey) key += 12;
    while (key > kHighestKey) key -= 12;
    return key;
}

std::string MidiChartConverter::NoteName(int key) {
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(names[key % 12]) + std::to_string(key / 12 - 1);
}

std::string MidiChartConverter::Summary::ToString() const {
    char text[512];
    std::snprintf(
        text, sizeof text,
        "%s: %d tracks, %d notes (%d drum notes left out); tiles %d: single %d, long %d, double %d, "
        "long double %d, big %d, long big %d; speed-ups %d; %.2f tiles/s at tempo 120; slow mode "
        "tempo %d, about %.0f s",
        name.c_str(), tracks, notes, drumNotes, Tiles(), single, longSingle, doubles, longDouble, big,
        longBig, speedUps, tilesPerSecond, slowTempo, slowSeconds);
    return text;
}

MidiChartConverter::Result MidiChartConverter::Convert(const MidiFile& file, const Options& options) {
    const TempoMap tempo(file);
    Summary summary;
    summary.tracks = file.trackCount;
    std::vector<TimedNote> notes;
    for (const MidiFile::Note& n : file.notes) {
        if (n.channel == kDrumChannel) {
            ++summary.drumNotes;
            continue;
        }
        const double time = Microseconds(tempo.Seconds(n.startTick));
        const double duration = std::max(0.0, Microseconds(tempo.Seconds(n.endTick)) - time);
        // A chart holds a day at most; past that is a broken file (a note never released, a tempo of
        // hours per beat), not a song.
        if (time + duration > SongParser::kMaxChartTime)
            throw MidiError("track " + std::to_string(n.track) + ": a note at tick " + std::to_string(n.startTick) +
                            " lasts until " + std::to_string(static_cast<long long>(time + duration)) +
                            " s, past the " + std::to_string(static_cast<int>(SongParser::kMaxChartTime)) + " s a chart can hold");
        notes.push_back({n.track, FoldIntoRange(n.key), n.velocity, time, duration, n.startTick});
    }
    if (notes.empty())
        throw MidiError(summary.drumNotes ? "the file holds only drum notes (channel 10); nothing to play"
                                          : "the file holds no notes");

    std::vector<int> melodyTracks = options.melodyTracks;
    for (int track : melodyTracks) {
        if (track < 0 || track >= file.trackCount)
            throw MidiError("--tracks: the file has no track " + std::to_string(track) + " (tracks 0 to " +
                            std::to_string(file.trackCount - 1) + ")");
    }
    if (melodyTracks.empty()) melodyTracks.push_back(BusiestTrack(notes, file.trackCount));
    std::vector<std::vector<size_t>> onsets = MelodyOnsets(notes, melodyTracks);
    if (onsets.empty()) throw MidiError("the melody tracks hold no notes; choose others with --tracks");
    // Notes before the melody's first onset open the chart with a tile of their own.
    if (notes.front().startTick < notes[onsets.front().front()].startTick) {
        std::vector<size_t> intro;
        for (size_t i = 0; i < notes.size() && notes[i].startTick == notes.front().startTick; ++i)
            intro.push_back(i);
        onsets.insert(onsets.begin(), intro);
    }

    double velocitySum = 0;
    size_t melodyNotes = 0;
    for (const auto& group : onsets) {
        for (size_t g : group) velocitySum += notes[g].velocity, ++melodyNotes;
    }
    const double averageVelocity = velocitySum / static_cast<double>(melodyNotes);

    std::vector<Tile> tiles;
    for (const auto& group : onsets) {
        const double time = notes[group.front()].time;
        const int row = RowOf(time);
        // Onsets closer than a row, or on the same row, play from one tile.
        if (!tiles.empty() && (time - tiles.back().time < kRow - 1e-9 || row <= tiles.back().row)) continue;
        Tile tile{time, row, Kind::Single, 0.0};
        tile.kind = KindOf(notes, group, averageVelocity, tile.held);
        tiles.push_back(tile);
    }
    // Every note sounds from the last tile at or before its onset.
    size_t t = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        while (t + 1 < tiles.size() && tiles[t + 1].time <= notes[i].time) ++t;
        tiles[t].notes.push_back(i);
    }
    std::vector<int> gaps;
    for (size_t k = 1; k < tiles.size(); ++k) gaps.push_back(tiles[k].row - tiles[k - 1].row);
    for (size_t k = 0; k < tiles.size(); ++k) {
        const int heldRows = static_cast<int>(SongParser::RoundEven(static_cast<float>(tiles[k].held * 4.0)));
        const int room = k + 1 < tiles.size() ? tiles[k + 1].row - tiles[k].row : heldRows;
        const int length = std::min(heldRows, room);
        // A note played legato in a steady line (quarters held to the next quarter) is an ordinary tile;
        // one held past the rhythm around it, or for a bar-long four rows, is held on the board too.
        const bool held = length >= kLongRows || (length >= 2 && length > UsualSpacing(gaps, k));
        tiles[k].length = held ? length : 0;
    }

    const std::vector<double> speedUps = SpeedUpTimes(file, tempo);
    const double span = tiles.back().time - tiles.front().time + std::max(1.0, tiles.back().length * kRow);
    summary.tilesPerSecond = static_cast<double>(tiles.size()) / span;
    // Slow mode never plays faster than the file; a dense file is slowed down until its tiles come at
    // a playable rate.
    const int slowTempo = std::clamp(
        static_cast<int>(std::lround(120.0 * kSlowTilesPerSecond / summary.tilesPerSecond / 5.0)) * 5, 60,
        120);
    summary.slowTempo = slowTempo;
    summary.slowSeconds = span * 120.0 / slowTempo;
    summary.notes = static_cast<int>(notes.size());
    // The name: as given, else the file's sequence name (first track), else the melody track's name.
    summary.name = options.name;
    for (const int track : {0, melodyTracks.front()}) {
        if (summary.name.empty() && track < static_cast<int>(file.trackNames.size()))
            summary.name = file.trackNames[static_cast<size_t>(track)];
    }
    if (summary.name.empty()) summary.name = options.fallbackName;

    std::string entries;
    const auto entry = [&](const std::string& name, double time, double duration) {
        if (!entries.empty()) entries += ",\n";
        entries += "{\"name\": \"" + name + "\", \"time\": " + Number(time) +
                   ", \"duration\": " + Number(duration) + "}";
    };
    size_t nextSpeedUp = 0;
    for (Tile& tile : tiles) {
        bool marked = false;
        while (nextSpeedUp < speedUps.size() && speedUps[nextSpeedUp] <= tile.time) {
            // Speed-ups before the first tile, or two before one tile, would be lost or doubled.
            if (!marked && &tile != &tiles.front()) {
                entry("C-1", speedUps[nextSpeedUp], kRow);
                ++summary.speedUps;
                marked = true;
            }
            ++nextSpeedUp;
        }
        const bool isLong = tile.length > 0;
        const char* marker = tile.kind == Kind::Double ? "D0"
                             : tile.kind == Kind::Big  ? "F0"
                             : isLong                  ? "E0"
                                                       : "C0";
        int& count = tile.kind == Kind::Double ? (isLong ? summary.longDouble : summary.doubles)
                     : tile.kind == Kind::Big  ? (isLong ? summary.longBig : summary.big)
                                               : (isLong ? summary.longSingle : summary.single);
        ++count;
        entry(marker, tile.time, isLong ? tile.length * kRow : kRow);
        std::stable_sort(tile.notes.begin(), tile.notes.end(), [&](size_t a, size_t b) {
            return notes[a].time != notes[b].time ? notes[a].time < notes[b].time
                                                  : notes[a].key > notes[b].key;
        });
        for (size_t n : tile.notes) entry(NoteName(notes[n].key), notes[n].time, notes[n].duration);
    }

    const int slowBase = slowTempo - 10;
    const std::string header =
        "{\"name\": " +
        nlohmann::json(summary.name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
        ", \"slow\": \"" + std::to_string(slowBase) + ",4\", \"fast\": \"" + std::to_string(slowBase + 30) +
        ",6\"}";
    Result result;
    result.chartJson = "{\n\"header\": " + header +
                       ",\n\"tracks\": [\n{\"name\": \"Conductor\", \"notes\": []},\n" +
                       "{\"name\": \"Piano\", \"notes\": [\n" + entries + "\n]}\n]\n}\n";
    result.summary = summary;
    return result;
}
