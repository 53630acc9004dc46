/*
 * Treats a tile slot's PNG bytes as the source and derives the texture and sprite from them when
 * first asked for. The getters first fill an empty slot with a white picture, so merely showing a
 * tile can change what ToJson later writes. Replacing the bytes through the setters drops both
 * derived objects, and the next getter builds them again.
 */
#include "progression/CustomTileCustomizeData.h"

#include <algorithm>

#include "data/GameSetting.h"
#include "data/LocalizingStringManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture2D.h"
#include "progression/RecordJson.h"

namespace {
std::shared_ptr<Texture2D> WhiteTile() {
    auto white = Texture2D::Create(GameSetting::tileSize.x, GameSetting::tileSize.y, TextureFormat::ARGB32);
    white->Fill(Color32(255, 255, 255, 255));
    white->filterMode = FilterMode::Point;
    white->Apply();
    return white;
}
}  // namespace

CustomTileCustomizeData::CustomTileCustomizeData(int32_t id_, std::vector<uint8_t> data)
    : id(id_), textureData(std::move(data)) {}

const std::string& CustomTileCustomizeData::GetTileName() {
    // The default is stored in the record, so a later change of language does not rename the tile.
    if (name.empty()) name = LocalizingStringManager::Instance()->GetLangValue("Custom_Tile_Name_Default");
    return name;
}

void CustomTileCustomizeData::DropCaches() {
    // The sprite is built on the texture, so both go together; callers still holding either keep
    // their own share alive.
    texture.reset();
    sprite.reset();
}

void CustomTileCustomizeData::SetDefaultData() {
    if (HasPicture()) return;
    textureData = WhiteTile()->EncodeToPNG();
    DropCaches();
}

void CustomTileCustomizeData::SetTextureData(const Texture2D& picture) {
    // Encoding finishes before the caches are dropped, so the slot's own cached texture can be
    // passed in.
    SetTextureBytes(picture.EncodeToPNG());
}

void CustomTileCustomizeData::SetTextureBytes(std::vector<uint8_t> png) {
    DropCaches();
    textureData = std::move(png);
}

std::shared_ptr<Texture2D> CustomTileCustomizeData::GetTexture() {
    // Runs before the cache check: if the bytes were emptied directly, this drops the old texture
    // instead of returning it.
    SetDefaultData();
    if (texture) return texture;
    texture = Texture2D::FromPNG(textureData);
    if (!texture) {
        // A picture this version cannot read is a blank tile, silently: the bytes stay in the record
        // untouched, since a later version may read what this one cannot.
        texture = WhiteTile();
    }
    texture->filterMode = FilterMode::Point;
    return texture;
}

std::shared_ptr<Sprite> CustomTileCustomizeData::GetSprite() {
    SetDefaultData();
    if (sprite) return sprite;
    const auto picture = GetTexture();
    // The tile's own size; a smaller picture from elsewhere is shown whole.
    const int w = std::min(picture->width(), GameSetting::tileSize.x);
    const int h = std::min(picture->height(), GameSetting::tileSize.y);
    // The rectangle starts at (0, 0), so a picture larger than the tile shows only a tile-sized
    // part from that corner.
    sprite = Sprite::Create(picture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f});
    return sprite;
}

nlohmann::ordered_json CustomTileCustomizeData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = id;
    json["longTileColor"] = RecordJson::FromColor(longTileColor);
    json["name"] = name;
    json["textureData"] = textureData;
    return json;
}

void CustomTileCustomizeData::ReadJson(const nlohmann::ordered_json& json) {
    RecordJson::Read(json, "id", id);
    RecordJson::Read(json, "longTileColor", longTileColor);
    RecordJson::Read(json, "name", name);
    if (const auto* bytes = RecordJson::Array(json, "textureData")) {
        // Filled separately so that a bad value halfway leaves the current bytes whole; the range
        // check precedes the cast, which would turn 256 into 0.
        std::vector<uint8_t> data;
        data.reserve(bytes->size());
        for (const auto& b : *bytes) {
            // A picture with a value that is not a byte is not a picture: the slot shows white.
            if (!b.is_number_integer() || b.get<int64_t>() < 0 || b.get<int64_t>() > 255) return;
            data.push_back(static_cast<uint8_t>(b.get<int64_t>()));
        }
        textureData = std::move(data);
    }
}
