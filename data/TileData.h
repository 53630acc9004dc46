#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "data/GameDataTypes.h"
#include "platform/core/Math.h"

class Sprite;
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

    // The skin's picture, the sprite asset "Tile/" + tileName; none when the asset is missing (then
    // tried again at the next call).
    std::shared_ptr<Sprite> GetSprite() const;
    // The skin's name in the player's language.
    std::string GetLocalizedName() const;

private:
    mutable std::shared_ptr<Sprite> tileSprite;
};
