/*
 * Times two steps of chart loading apart from each other: turning chart text into a Song, and
 * choosing lanes for a list of chords. Both inputs are generated from index patterns, so every run
 * gets the same data, and both are ready before the timed loop. The second benchmark makes its
 * chords directly and does not depend on the parser's result.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/chart/SongParser.h"
#include "platform/core/Random.h"

namespace {

constexpr int kChartEntries = 20000;
constexpr int kLayoutChords = 10000;

// A chart of kChartEntries entries: tile markers of every kind, each followed by one or two notes,
// and a speed-up marker now and then, a row apart as a dense chart would be.
const std::string& GeneratedChart() {
    // Built on the first call and kept, so later calls cost nothing.
    static const std::string text = [] {
        const char* markers[] = {"C0", "D0", "C0", "F0", "E0", "C0", "D0", "F0"};
        const char* notes[] = {"C4", "E4", "G4", "A#4", "D5", "F#5", "B3", "C#6"};
        // The first track is left empty; all the entries go into the second.
        std::string out = R"({"header":{"name":"Bench","slow":"110,4","fast":"140,6"},"tracks":[)"
                          R"({"notes":[]},{"notes":[)";
        int entries = 0;
        int tile = 0;
        const auto add = [&](const char* name, double time, double duration) {
            if (entries > 0) out += ',';
            out += "{\"name\":\"";
            out += name;
            out += "\",\"time\":" + std::to_string(time) + ",\"duration\":" + std::to_string(duration) + "}";
            ++entries;
        };
        // The count is tested between tiles, not between entries, so the chart may pass
        // kChartEntries by an entry or two.
        while (entries < kChartEntries) {
            const double time = tile * 0.25;
            if (tile % 500 == 499) add("C-1", time, 0.25);
            const char* marker = markers[tile % 8];
            // Tiles 4, 20, 36 and so on last two rows of 0.25. The marker there is E0; tile 12 has
            // the same marker but lasts one row.
            add(marker, time, tile % 16 == 4 ? 0.5 : 0.25);
            add(notes[tile % 8], time, 0.25);
            // Every third tile gets a second note half a row later, so that some tiles hold two.
            if (tile % 3 == 0 && entries < kChartEntries) add(notes[(tile + 3) % 8], time + 0.125, 0.125);
            // A long tile needs the rows it covers.
            tile += tile % 16 == 4 ? 2 : 1;
        }
        out += "]}]}";
        return out;
    }();
    return text;
}

std::vector<Chord> GeneratedChords() {
    const TileGenerateType kinds[] = {TileGenerateType::Normal,      TileGenerateType::Normal_Double,
                                      TileGenerateType::Normal,      TileGenerateType::Normal_Big,
                                      TileGenerateType::Long,        TileGenerateType::Normal_Big,
                                      TileGenerateType::Long_Double, TileGenerateType::Long_Big};
    std::vector<Chord> chords;
    chords.reserve(kLayoutChords);
    int row = 3;
    for (int i = 0; i < kLayoutChords; ++i) {
        Chord chord;
        chord.tileGenerateType = kinds[i % 8];
        chord.startRow = row;
        // Long kinds get 2 to 4 rows by index, others 1: chord 4 is long and gets 2 + 4 % 3 = 3.
        chord.length = IsLongTile(chord.tileGenerateType) ? 2 + i % 3 : 1;
        chords.push_back(chord);
        // Steps by 1 and 2 in turn, giving rows 3, 4, 6, 7, 9, 10, whatever the chord's length.
        row += 1 + i % 2;
    }
    return chords;
}

void BM_ParseSong20000Entries(benchmark::State& state) {
    const std::string& text = GeneratedChart();
    size_t chords = 0;
    for (auto _ : state) {
        const Song song = SongParser::ParseSong(text);
        chords = song.chordList.size();
        // Keeps the parse from being optimised away as unused.
        benchmark::DoNotOptimize(chords);
    }
    state.SetItemsProcessed(state.iterations() * kChartEntries);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["chords"] = static_cast<double>(chords);
}
BENCHMARK(BM_ParseSong20000Entries)->Unit(benchmark::kMillisecond);

void BM_GetTilePosList10000Chords(benchmark::State& state) {
    const std::vector<Chord> chords = GeneratedChords();
    // Seeded once, outside the loop: each run starts from the same state, while its iterations
    // carry on from one another.
    Random::InitState(1);
    for (auto _ : state) {
        std::vector<int32_t> lanes = SongParser::GetTilePosList(chords, 4);
        benchmark::DoNotOptimize(lanes.data());
    }
    state.SetItemsProcessed(state.iterations() * kLayoutChords);
}
BENCHMARK(BM_GetTilePosList10000Chords)->Unit(benchmark::kMicrosecond);

}  // namespace
