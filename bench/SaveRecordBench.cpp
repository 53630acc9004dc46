// One save of the player's record as the game makes it after a change: the record turned into text
// and written through the crash-safe file store (temporary file, flush to disk, rename, backup kept).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/gfx/Texture2D.h"
#include "platform/storage/Prefs.h"
#include "progression/UserData.h"

namespace {
// 40 songs played, 30 skins and `paintedTiles` custom tiles painted with noise (PNG does badly on it).
UserData Record(int paintedTiles) {
    UserData record;
    for (auto& song : record.contentData.SongData(40)) song.playCount = 12;
    record.contentData.CompleteTileData(30);
    auto& slots = record.customTileData.customTileList;
    slots.clear();
    uint32_t seed = 1;
    for (int i = 0; i < paintedTiles; ++i) {
        Texture2D tile(16, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x) {
                seed = seed * 1664525u + 1013904223u;
                tile.SetPixel(x, y,
                              Color32(static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                                      static_cast<uint8_t>(seed >> 8)));
            }
        slots.emplace_back(i, tile.EncodeToPNG());
    }
    if (slots.empty()) slots.emplace_back(0, std::vector<uint8_t>{});
    return record;
}

void BM_SaveRecord(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("keyfall-bench-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    FilePrefsStore store(folder.string());
    UserData record = Record(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        ++record.commonData.jewel;  // a change, so every save writes
        const std::string text = record.ToText();
        bytes = text.size();
        store.SetString("UserData", text);
        if (!store.Save()) state.SkipWithError("the save failed");
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveRecord)->Arg(0)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

// What the frame that saves pays when the disk is written on the store's thread: the text only.
void BM_SaveRecordFrameShare(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("keyfall-bench-save-bg-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    FilePrefsStore store(folder.string());
    UserData record = Record(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ++record.commonData.jewel;
        store.SetString("UserData", record.ToText());
        store.SaveInBackground();
        state.PauseTiming();
        store.WaitForWrites();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveRecordFrameShare)->Arg(0)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);
}  // namespace
