/*
 * Reads the promotion answer strictly as to kind but loosely as to presence: a missing or null
 * field keeps its default, while one field of the wrong kind rejects the whole record. Parse reads
 * the top level, then the two nested objects, and a single ok flag carries a failure through to
 * the end.
 */
#include "online/OrboCPData.h"

#include <nlohmann/json.hpp>

#include "platform/storage/JsonDepth.h"
#include "platform/storage/JsonInt.h"

namespace {
using Json = nlohmann::json;

// Reads an optional field; false when it is there with the wrong kind of value.
bool Read(const Json& object, const char* key, int& into) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    const auto value = JsonInt32(*it);
    if (!value) return false;
    into = *value;
    return true;
}

bool Read(const Json& object, const char* key, std::string& into) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    into = it->get<std::string>();
    return true;
}

// Null with ok still true means the object is absent, which is allowed; a value of another kind
// clears ok. Null also comes back when ok was already false, so later sections are skipped after a
// failure.
const Json* Object(const Json& object, const char* key, bool& ok) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_object()) ok = false;
    return ok ? &*it : nullptr;
}
}  // namespace

std::optional<OrboCPData> OrboCPData::Parse(const std::string& text) {
    const auto parsed = JsonDepth::Parse<Json>(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& json = *parsed;
    OrboCPData data;
    bool ok = Read(json, "show_on", data.show_on) && Read(json, "xpm_url", data.xpm_url);
    if (const Json* version = Object(json, "data_version", ok))
        ok = ok && Read(*version, "table_version", data.data_version.table_version);
    if (const Json* info = Object(json, "xpm_image_info", ok)) {
        OrboCPData_ImageInfo& i = data.xpm_image_info;
        ok = ok && Read(*info, "app_id", i.app_id) && Read(*info, "url", i.url) &&
             Read(*info, "icon_name", i.icon_name) && Read(*info, "front_popup_name", i.front_popup_name) &&
             Read(*info, "banner_name", i.banner_name);
    }
    // A failure part way leaves data half filled, so it is dropped here.
    if (!ok) return std::nullopt;
    return data;
}
