/*
 * Turns a session report into JSON text, using an ordered object so the keys come out as assigned
 * here rather than sorted by name.
 */
#include "online/NetReqBody.h"

#include <nlohmann/json.hpp>

std::string NetReqBody::ToJson() const {
    nlohmann::ordered_json common = nlohmann::ordered_json::object();
    common["platform"] = COMMON.platform;
    common["project"] = COMMON.project;
    common["deviceId"] = COMMON.deviceId;
    common["adId"] = COMMON.adId;
    common["byEvent"] = COMMON.byEvent;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["COMMON"] = std::move(common);
    return body.dump();
}
