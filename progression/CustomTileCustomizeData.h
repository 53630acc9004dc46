#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

// One custom tile slot of the save record: its picture as PNG bytes and its name.
class CustomTileCustomizeData {
public:
    static constexpr Color DefaultLongTileColor{1.0f, 0.21f, 0.59f, 1.0f};

    int32_t id = 0;
    Color longTileColor = DefaultLongTileColor;
    std::string name;
    // The PNG file of the picture; empty for a slot that was never painted.
    std::vector<uint8_t> textureData;

    CustomTileCustomizeData() = default;
    CustomTileCustomizeData(int32_t id, std::vector<uint8_t> data);

    // The player's name for the tile; a tile without one takes (and keeps) the localised default.
    const std::string& GetTileName();
    void SetTileName(const std::string& newName) { name = newName; }
    bool HasPicture() const { return !textureData.empty(); }

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);
};
