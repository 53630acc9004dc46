// Data tables: any asset text gives a table or none; every kept row has a readable key; the game data
// built from the rows answers its lookups within the table.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "data/SheetData.h"
#include "fuzz/FuzzCheck.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

namespace {
GameDataManager* manager = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Runtime::Get().UseFixedClock(0.02);
    // One manager for the whole run (it reads the shipped tables once); each input replaces its maps.
    manager = GameDataManager::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto songs = SongSheet::Parse(text, "fuzz");
    const auto levels = LevelSheet::Parse(text, "fuzz");
    const auto spins = LobbySpinSheet::Parse(text, "fuzz");
    const auto tiles = TileSheet::Parse(text, "fuzz");
    const auto texts = LocalizingSheet::Parse(text, "fuzz");
    FUZZ_CHECK(songs.has_value() == levels.has_value() && levels.has_value() == tiles.has_value());
    FUZZ_CHECK(spins.has_value() == texts.has_value() && texts.has_value() == songs.has_value());
    if (!songs) return 0;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const auto rows = json.find("dataArray");
    const size_t total = rows != json.end() && rows->is_array() ? rows->size() : 0;
    FUZZ_CHECK(songs->dataArray.size() <= total && levels->dataArray.size() <= total);

    manager->SetSongData(*songs);
    manager->SetLevelData(*levels);
    manager->SetSpinData(*spins);
    manager->SetTileData(*tiles);
    FUZZ_CHECK(manager->tileDataList.Count() <= tiles->dataArray.size());
    FUZZ_CHECK(manager->SongEntryCount() <= static_cast<size_t>(GameDataManager::kMaxRowId));
    FUZZ_CHECK(manager->TileEntryCount() <= static_cast<size_t>(GameDataManager::kMaxRowId));
    Random::InitState(static_cast<uint32_t>(size));
    for (const auto& [type, wheel] : manager->spinDataList) {
        const int drawn = wheel.GetRandomSpinNum();
        FUZZ_CHECK(drawn == -1 || wheel.slotList.Find(drawn) != nullptr);
    }
    return 0;
}
