#include "data/chart/midi/MidiChartConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <tuple>

#include "data/chart/SongParser.h"
#include "data/chart/midi/MidiError.h"
#include "data/chart/midi/MidiMelodyFinder.h"
#include "data/chart/midi/MidiSpeedUps.h"
#include "data/chart/midi/MidiTimeline.h"
#include "data/chart/midi/TempoMap.h"

using MidiTimeline::TimedNote;

namespace {

constexpr double kRow = 0.25;  // chart time of one board row
constexpr int kDrumChannel = 9;
// Slow mode aims at this many tiles per second at its starting tempo (at most the file's own).
constexpr double kSlowTilesPerSecond = 3.0;
// A note held this many rows is a long tile whatever the rhythm; a shorter one (two rows at least) only
// when it outlasts the usual spacing of the melody within kRhythmWindow gaps either side.
constexpr int kLongRows = 4;
constexpr size_t kRhythmWindow = 4;
// A note sounds at most this long; a note left on for minutes is a file fault, not a held note.
constexpr double kLongestNote = 8.0;
// What an imported chart may hold: a chart of this many notes stays under the import's file limit.
constexpr size_t kMaxImportNotes = 60000;
constexpr size_t kMaxImportNotesPerTile = SongParser::kMaxNotesPerChord;

enum class Kind { Single, Double, Big };

struct Tile {
    double time;
    int row;
    Kind kind;
    double held;  // how long its top melody note sounds
    int64_t tick;
    int length = 0;  // rows, for a long tile
    std::vector<size_t> notes;
    std::vector<size_t> melody;  // the group of melody notes it starts with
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

// Keeps each tile's notes within the import's bounds: its melody notes from the top down first, then
// the other notes in time order, the per-tile share halving until the whole chart fits. Returns the
// notes left out.
int KeepWithinBounds(const std::vector<TimedNote>& notes, std::vector<Tile>& tiles) {
    size_t share = kMaxImportNotesPerTile;
    const auto total = [&](size_t perTile) {
        size_t sum = 0;
        for (const Tile& t : tiles) sum += std::min(t.notes.size(), perTile);
        return sum;
    };
    while (share > 1 && total(share) > kMaxImportNotes) share /= 2;
    int dropped = 0;
    for (Tile& tile : tiles) {
        if (tile.notes.size() <= share) continue;
        std::vector<size_t> kept = tile.melody;
        std::sort(kept.begin(), kept.end(), [&](size_t a, size_t b) { return notes[a].key > notes[b].key; });
        if (kept.size() > share) kept.resize(share);
        for (size_t n : tile.notes) {
            if (kept.size() >= share) break;
            if (std::find(tile.melody.begin(), tile.melody.end(), n) == tile.melody.end()) kept.push_back(n);
        }
        dropped += static_cast<int>(tile.notes.size() - kept.size());
        std::sort(kept.begin(), kept.end());
        tile.notes = std::move(kept);
    }
    return dropped;
}

// The song's name: the sequence name (the first track's name) unless it says nothing about the song.
std::string SequenceName(const MidiFile& file) {
    if (file.trackNames.empty() || MidiMelodyFinder::IsGenericName(file.trackNames.front())) return {};
    return file.trackNames.front();
}

}  // namespace

int MidiChartConverter::FoldIntoRange(int key) {
    while (key < kLowestKey) key += 12;
    while (key > kHighestKey) key -= 12;
    return key;
}

bool MidiChartConverter::ParseParts(const std::string& text, std::vector<Part>& parts) {
    const auto number = [](std::string_view digits, int low, int high, int& out) {
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size() && out >= low &&
               out <= high;
    };
    std::vector<Part> read;
    const std::string_view all(text);
    size_t start = 0;
    while (start <= all.size()) {
        const size_t comma = std::min(all.find(',', start), all.size());
        const std::string_view item = all.substr(start, comma - start);
        const size_t colon = item.find(':');
        Part part;
        if (!number(item.substr(0, colon), 0, 65535, part.track)) return false;
        if (colon != std::string_view::npos) {
            if (!number(item.substr(colon + 1), 1, 16, part.channel)) return false;
            --part.channel;
        }
        read.push_back(part);
        start = comma + 1;
    }
    parts = std::move(read);
    return true;
}

std::string MidiChartConverter::NoteName(int key) {
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(names[key % 12]) + std::to_string(key / 12 - 1);
}

std::string MidiChartConverter::Summary::ToString() const {
    char text[512];
    std::snprintf(text, sizeof text,
                  ": %d tracks, %d notes (%d drum notes left out); tiles %d: single %d, long %d, double %d, "
                  "long double %d, big %d, long big %d; speed-ups %d; %.2f tiles/s at tempo 120; slow mode "
                  "tempo %d, about %.0f s",
                  tracks, notes, drumNotes, Tiles(), single, longSingle, doubles, longDouble, big, longBig,
                  speedUps, tilesPerSecond, slowTempo, slowSeconds);
    std::string line = name + text;
    if (leadInDropped > 0 || silenceClosed > 0) {
        std::snprintf(text, sizeof text, "; silence cut: %.1f s before the first note, %.1f s inside",
                      leadInDropped, silenceClosed);
        line += text;
    }
    if (droppedNotes > 0)
        line += "; " + std::to_string(droppedNotes) + " notes left out to fit the chart's bounds";
    if (!melody.empty()) line += "; " + melody;
    return line;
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
            throw MidiError(
                "track " + std::to_string(n.track) + ": a note at tick " + std::to_string(n.startTick) +
                " lasts until " + std::to_string(static_cast<long long>(time + duration)) + " s, past the " +
                std::to_string(static_cast<int>(SongParser::kMaxChartTime)) + " s a chart can hold");
        notes.push_back({n.track, n.channel, FoldIntoRange(n.key), n.velocity, time,
                         std::min(duration, kLongestNote), n.startTick});
    }
    if (notes.empty())
        throw MidiError(summary.drumNotes ? "the file holds only drum notes (channel 10); nothing to play"
                                          : "the file holds no notes");
    std::tie(summary.leadInDropped, summary.silenceClosed) = MidiTimeline::CloseSilences(notes);

    std::vector<Part> melody = options.melody;
    for (const Part& part : melody) {
        if (part.track < 0 || part.track >= file.trackCount)
            throw MidiError("--tracks: the file has no track " + std::to_string(part.track) +
                            " (tracks 0 to " + std::to_string(file.trackCount - 1) + ")");
    }
    if (melody.empty()) {
        const MidiMelodyChoice choice = MidiMelodyFinder::Find(file);
        for (int index : choice.chosen) {
            const MidiTrackCandidate& c = choice.candidates[static_cast<size_t>(index)];
            melody.push_back({c.track, c.channel});
        }
        summary.melody = choice.reason;
    } else {
        summary.melody = "melody: ";
        for (size_t i = 0; i < melody.size(); ++i) {
            summary.melody += (i ? " and track " : "track ") + std::to_string(melody[i].track);
            if (melody[i].channel >= 0) summary.melody += " channel " + std::to_string(melody[i].channel + 1);
        }
        summary.melody += " (chosen by hand)";
    }
    std::vector<std::vector<size_t>> onsets = MidiTimeline::MelodyOnsets(notes, melody);
    if (onsets.empty()) throw MidiError("the melody tracks hold no notes; choose others with --tracks");
    double velocitySum = 0;
    size_t melodyNotes = 0;
    for (const auto& group : onsets) {
        for (size_t g : group) velocitySum += notes[g].velocity, ++melodyNotes;
    }
    const double averageVelocity = velocitySum / static_cast<double>(melodyNotes);

    onsets = MidiTimeline::WithRestTiles(notes, std::move(onsets));
    // Notes just before the first tile open the chart with a tile of their own.
    if (notes.front().time < notes[onsets.front().front()].time) {
        std::vector<size_t> intro;
        for (size_t i = 0;
             i < notes.size() && notes[i].time <= notes.front().time + MidiMelodyFinder::kChordWindow; ++i)
            intro.push_back(i);
        onsets.insert(onsets.begin(), intro);
    }

    std::vector<Tile> tiles;
    for (auto& group : onsets) {
        const double time = notes[group.front()].time;
        const int row = RowOf(time);
        // Onsets closer than a row, or on the same row, play from one tile.
        if (!tiles.empty() && (time - tiles.back().time < kRow - 1e-9 || row <= tiles.back().row)) continue;
        if (tiles.size() >= SongParser::kMaxChords)
            throw MidiError("the melody would make more than " + std::to_string(SongParser::kMaxChords) +
                            " tiles, more than a song can hold");
        // Other parts' notes a moment before the melody's belong to its chord (a bass played early).
        double start = time;
        for (size_t j = group.front(); j > 0 && notes[j - 1].time >= time - MidiMelodyFinder::kChordWindow;
             --j) {
            if (!tiles.empty() && (notes[j - 1].time - tiles.back().time < kRow - 1e-9 ||
                                   RowOf(notes[j - 1].time) <= tiles.back().row))
                break;
            start = notes[j - 1].time;
        }
        Tile tile{start, RowOf(start), Kind::Single, 0.0, notes[group.front()].startTick};
        tile.kind = KindOf(notes, group, averageVelocity, tile.held);
        tile.melody = std::move(group);
        tiles.push_back(std::move(tile));
    }
    // Every note sounds from the last tile at or before its onset.
    size_t t = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        while (t + 1 < tiles.size() && tiles[t + 1].time <= notes[i].time) ++t;
        tiles[t].notes.push_back(i);
    }
    summary.droppedNotes = KeepWithinBounds(notes, tiles);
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

    std::vector<MidiSpeedUps::TilePlace> places;
    for (const Tile& tile : tiles) places.push_back({tile.tick, tile.time});
    const std::vector<size_t> speedUps = MidiSpeedUps::Place(file, places);
    const double span = tiles.back().time - tiles.front().time + std::max(1.0, tiles.back().length * kRow);
    summary.tilesPerSecond = static_cast<double>(tiles.size()) / span;
    // Slow mode never plays faster than the file; a dense file is slowed down until its tiles come at
    // a playable rate.
    const int slowTempo = std::clamp(
        static_cast<int>(std::lround(120.0 * kSlowTilesPerSecond / summary.tilesPerSecond / 5.0)) * 5, 60,
        120);
    summary.slowTempo = slowTempo;
    summary.slowSeconds = span * 120.0 / slowTempo;
    summary.notes = static_cast<int>(notes.size()) - summary.droppedNotes;
    summary.name = options.name;
    if (summary.name.empty()) summary.name = SequenceName(file);
    if (summary.name.empty()) summary.name = options.fallbackName;

    std::string entries;
    const auto entry = [&](const std::string& name, double time, double duration) {
        if (!entries.empty()) entries += ",\n";
        entries += "{\"name\": \"" + name + "\", \"time\": " + Number(time) +
                   ", \"duration\": " + Number(duration) + "}";
    };
    size_t nextSpeedUp = 0;
    for (size_t k = 0; k < tiles.size(); ++k) {
        Tile& tile = tiles[k];
        if (nextSpeedUp < speedUps.size() && speedUps[nextSpeedUp] == k) {
            entry("C-1", tile.time, kRow);
            ++summary.speedUps;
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
