#include "progression/CustomTileCustomizeData.h"

#include "data/LocalizingStringManager.h"
#include "progression/RecordJson.h"

CustomTileCustomizeData::CustomTileCustomizeData(int32_t id_, std::vector<uint8_t> data)
    : id(id_), textureData(std::move(data)) {}

const std::string& CustomTileCustomizeData::GetTileName() {
    if (name.empty()) name = LocalizingStringManager::Instance()->GetLangValue("Custom_Tile_Name_Default");
    return name;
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
