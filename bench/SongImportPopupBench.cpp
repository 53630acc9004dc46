// What the import popup's reading of a file costs (run on a worker beside the frames): the inspection
// (read, find the tune, convert for the summary) and the second read for the parts' previews; and one
// part's preview, the only part made on the main thread when a part is tapped.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/PlayerSongLibrary.h"
#include "data/chart/midi/MidiFile.h"
#include "lobby/SongImportPreview.h"
#include "tests/data/chart/midi/MidiBuilder.h"

namespace fs = std::filesystem;

namespace {
// 0: an arranged tune of three parts (4 minutes, about 2,000 notes); 1: 3.9 MB of 24-note chords.
MidiBuilder::Bytes Arranged(int which) {
    MidiBuilder::Track tune, chords, bass;
    tune.Name("Tune").Program(0, 73);
    chords.Name("Guitar").Program(0, 25, 1);
    bass.Name("Bass").Program(0, 33, 2);
    const int bars = which == 0 ? 120 : 0;
    for (int bar = 0; bar < bars; ++bar) {
        for (int beat = 0; beat < 8; ++beat)
            tune.On(0, 72 + (bar + beat) % 7).Off(240, 72 + (bar + beat) % 7);
        for (int beat = 0; beat < 4; ++beat) {
            for (int k : {55, 59, 62}) chords.On(0, k, 60, 1);
            chords.Off(480, 55, 1).Off(0, 59, 1).Off(0, 62, 1);
        }
        bass.On(0, 43, 70, 2).Off(1920, 43, 2);
    }
    if (which == 1) {
        for (size_t size = 0; size < 3'900'000;) {
            for (int k = 0; k < 24; ++k) chords.On(0, 48 + k, 60, 1);
            for (int k = 0; k < 24; ++k) chords.Off(k == 0 ? 240 : 0, 48 + k, 1);
            size += 24 * 2 * 4;  // a delta and three bytes an event
        }
    }
    return MidiBuilder::File(
        1, 480, {MidiBuilder::Track().Tempo(0, 500000).Chunk(), tune.Chunk(), chords.Chunk(), bass.Chunk()});
}

void BM_ImportPopupOpens(benchmark::State& state) {
    const fs::path path =
        fs::temp_directory_path() / ("keyfall-popup-bench-" + std::to_string(getpid()) + ".mid");
    const MidiBuilder::Bytes bytes = Arranged(static_cast<int>(state.range(0)));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (auto _ : state) {
        std::string error;
        const auto inspection = PlayerSongLibrary::Inspect(path.string(), error);
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> again{std::istreambuf_iterator<char>(in), {}};
        const MidiFile file = MidiFile::Read(again);
        if (inspection && !inspection->choice.candidates.empty())
            benchmark::DoNotOptimize(SongImportPreview::Build(file, inspection->choice.candidates.front()));
    }
    state.SetLabel(state.range(0) == 0 ? "arranged tune" : "3.9 MB of chords");
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    fs::remove(path);
}
BENCHMARK(BM_ImportPopupOpens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
