#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

class Sprite;
class Texture2D;

// One custom tile slot of the save record: its picture as PNG bytes and its name. The decoded
// texture and its sprite are built on demand and never stored.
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

    // Gives a slot without a picture an all-white one.
    void SetDefaultData();
    // Stores the PNG encoding of `texture` as the picture.
    void SetTextureData(const Texture2D& texture);
    void SetTextureBytes(std::vector<uint8_t> png);
    // The picture, decoded on first use with point filtering. A picture that does not decode shows
    // as opaque white.
    std::shared_ptr<Texture2D> GetTexture();
    // A sprite over the whole picture, pivot in the centre.
    std::shared_ptr<Sprite> GetSprite();

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);

private:
    void DropCaches();

    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Sprite> sprite;
};
