// The cost of adding the player's songs: an import into a library of 10 songs and of 10,000 (the
// duplicate check reads an index, not the other charts), and MIDI files built to be costly (bars of
// one tick over billions of ticks, several tracks that end far out, 3.9 MB of 128-note chords) with the
// peak memory of the process after each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/PlayerSongLibrary.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiFile.h"
#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<unsigned char>;

void Delta(Bytes& out, uint32_t value) {
    unsigned char groups[5];
    int n = 0;
    do {
        groups[n++] = value & 0x7F;
        value >>= 7;
    } while (value);
    while (n > 1) out.push_back(groups[--n] | 0x80);
    out.push_back(groups[0]);
}

Bytes Track(Bytes body) {
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    Bytes chunk{'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(static_cast<unsigned char>(body.size() >> shift));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

Bytes File(uint16_t division, const std::vector<Bytes>& tracks) {
    Bytes file{'M',
               'T',
               'h',
               'd',
               0,
               0,
               0,
               6,
               0,
               static_cast<unsigned char>(tracks.size() > 1),
               0,
               static_cast<unsigned char>(tracks.size()),
               static_cast<unsigned char>(division >> 8),
               static_cast<unsigned char>(division)};
    for (const Bytes& t : tracks) file.insert(file.end(), t.begin(), t.end());
    return file;
}

// A fast tempo and bars of one tick (1/128 at one tick a quarter), then `notes` notes 2^28 ticks apart.
Bytes FarNotes(int notes, int channel) {
    Bytes body{0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x01, 0x00, 0xFF, 0x58, 0x04, 0x01, 0x07, 0x18, 0x08};
    for (int i = 0; i < notes; ++i) {
        Delta(body, 0x0FFFFFFF);
        body.insert(body.end(),
                    {static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(48 + i), 0x50});
        Delta(body, 1);
        body.insert(body.end(),
                    {static_cast<unsigned char>(0x80 | channel), static_cast<unsigned char>(48 + i), 0});
    }
    return Track(body);
}

Bytes Hostile(int which) {
    if (which == 0) return File(1, {FarNotes(1, 0)});
    if (which == 1) {
        std::vector<Bytes> tracks;
        for (int t = 0; t < 7; ++t) tracks.push_back(FarNotes(3, t));
        return File(1, tracks);
    }
    Bytes body;
    while (body.size() < 3'900'000) {
        for (int key = 0; key < 128; ++key)
            body.insert(body.end(), {0x00, 0x90, static_cast<unsigned char>(key), 0x40});
        for (int key = 0; key < 128; ++key) {
            Delta(body, key == 0 ? 240 : 0);
            body.insert(body.end(), {0x80, static_cast<unsigned char>(key), 0});
        }
    }
    return File(480, {Track(body)});
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ImportHostileMidi(benchmark::State& state) {
    const Bytes file = Hostile(static_cast<int>(state.range(0)));
    size_t chart = 0;
    for (auto _ : state) {
        const auto result = MidiChartConverter::Convert(MidiFile::Read(file), {});
        chart = result.chartJson.size();
        benchmark::DoNotOptimize(chart);
    }
    state.SetLabel(state.range(0) == 0   ? "one-tick bars"
                   : state.range(0) == 1 ? "far ends"
                                         : "128-note chords");
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["chart_bytes"] = static_cast<double>(chart);
    state.counters["peak_rss_mb"] = PeakMegabytes();
}
BENCHMARK(BM_ImportHostileMidi)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A short tune added again and again to a library of N songs: each time found as already present, and
// once per iteration as a new song (its title differs).
void BM_AddSongToLibrary(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("keyfall-import-bench-" + std::to_string(getpid()));
    fs::remove_all(root);
    DataFolder::SetPath((root / "data").string());
    const std::string folder = PlayerSongLibrary::Folder();
    fs::create_directories(folder);
    Bytes body;
    for (int i = 0; i < 32; ++i)
        body.insert(body.end(), {0x00, 0x90, static_cast<unsigned char>(72 + i % 5), 0x50, 0x83, 0x60, 0x80,
                                 static_cast<unsigned char>(72 + i % 5), 0});
    const Bytes tune = File(480, {Track(body)});
    const fs::path midi = root / "tune.mid";
    std::ofstream(midi, std::ios::binary)
        .write(reinterpret_cast<const char*>(tune.data()), static_cast<std::streamsize>(tune.size()));
    std::string error;
    PlayerSongLibrary::Import(midi.string(), error);  // the first song, and the index
    const std::string chart = [&] {
        std::ifstream in(PlayerSongLibrary::List().front().chartPath);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    for (int id = 1001; id < 1000 + state.range(0); ++id)
        std::ofstream(folder + std::to_string(id) + "-Song " + std::to_string(id) + ".json") << chart;
    std::ofstream(folder + ".last-id") << 999 + state.range(0) << "\n";
    int title = 0;
    PlayerSongLibrary::ImportOptions options;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerSongLibrary::Import(midi.string(), error));
        options.title = "New " + std::to_string(++title);
        benchmark::DoNotOptimize(PlayerSongLibrary::Import(midi.string(), options, error));
    }
    state.counters["songs"] = static_cast<double>(state.range(0));
    DataFolder::SetPath("");
    fs::remove_all(root);
}
BENCHMARK(BM_AddSongToLibrary)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
