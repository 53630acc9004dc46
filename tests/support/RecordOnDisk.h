#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/Prefs.h"
#include "progression/PlayerDataManager.h"
#include "progression/UserData.h"
#include "tests/support/FrameSteps.h"

// The program's file store in a scratch folder of the running test, and the save record as the file
// on disk holds it now, read the way the next start would read it (nothing from memory).
class RecordOnDisk {
public:
    RecordOnDisk() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("keyfall-disk-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Prefs::UseFileStore(folder.string());
    }
    ~RecordOnDisk() {
        Prefs::UseMemoryStore();
        std::filesystem::remove_all(folder);
    }
    RecordOnDisk(const RecordOnDisk&) = delete;
    RecordOnDisk& operator=(const RecordOnDisk&) = delete;

    // None while no record has been written. A save being written is waited for first.
    std::optional<UserData> Read() const {
        Prefs::WaitForWrites();
        std::ifstream in(folder / FilePrefsStore::FileName, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        const auto prefs = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (!prefs.is_object() || !prefs.contains("UserData") || !prefs["UserData"].is_string())
            return std::nullopt;
        const auto record =
            nlohmann::ordered_json::parse(prefs["UserData"].get<std::string>(), nullptr, false);
        if (!record.is_object()) return std::nullopt;
        UserData data;
        data.ReadJson(record);
        return data;
    }

    // Read once every save the player has asked for is on disk. The store writes on its own thread,
    // and a save asked for while an earlier one is still being written follows it in a later frame:
    // after a number of frames the disk may hold the earlier record yet (a slow disk under load).
    // This waits for the writer, steps a frame for a save still due, and so on; a save that waits
    // for the painting to rest is due later and not waited for.
    std::optional<UserData> ReadOnceSaved(int maxFrames = 20) const {
        for (int i = 0; i < maxFrames; ++i) {
            Prefs::WaitForWrites();
            const PlayerDataManager* player = PlayerDataManager::InstanceIfExists();
            if (!player || !player->IsSaveDue()) break;
            StepFrames(1);
        }
        return Read();
    }

    std::filesystem::path folder;
};
