#pragma once
#include <cstdint>
#include <string>

#include "data/GameDataTypes.h"
#include "platform/core/Math.h"

struct TileSheetData;

// A ready-made tile skin.
class TileData {
public:
    int32_t id = 0;
    std::string tileName;
    TagType tagType = TagType::None;
    UnlockType unlockType = UnlockType::Free;
    int32_t price = 0;
    Color longTileColor = Color::clear();
    Color shadowColor = Color::clear();

    TileData() = default;
    explicit TileData(const TileSheetData& row);

    // The skin's name in the player's language.
    std::string GetLocalizedName() const;
};
