/*
 * Keeps the service identities as static texts and fills them from the parsed configuration. Load
 * sends each key through Take, which writes only when there is a text to write, so a second Load
 * lays its values over the first. Reset is what empties them, and a new field needs a line in both
 * methods.
 */
#include "data/GameDefine.h"

#include <nlohmann/json.hpp>

std::string GameDefine::crossPromotionKey;
std::string GameDefine::gameLogServerKey;
std::string GameDefine::familyPolicyProjectID;
std::string GameDefine::bundleName;
std::string GameDefine::buildName;
GameDefine::AdMobData GameDefine::adMobData;
std::string GameDefine::gameLogServerHost;
std::string GameDefine::crossPromotionHost;
std::string GameDefine::familyPolicyHost;
std::string GameDefine::familyPolicyStudioID;
std::string GameDefine::policyPageHost;
std::string GameDefine::attributionDevKey;
std::string GameDefine::attributionCallbackObject;

namespace {
// The type is checked first because get throws when the value is not a string. A number or null
// under the key therefore leaves the old value, while an empty text does replace it.
void Take(const nlohmann::json& object, const char* key, std::string& into) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_string()) into = it->get<std::string>();
}
}  // namespace

void GameDefine::Load(const nlohmann::json& config) {
    if (!config.is_object()) return;
    Take(config, "crossPromotionKey", crossPromotionKey);
    Take(config, "gameLogServerKey", gameLogServerKey);
    Take(config, "familyPolicyProjectID", familyPolicyProjectID);
    Take(config, "bundleName", bundleName);
    Take(config, "buildName", buildName);
    // From here on the file's keys differ from the field names, mostly in case; this one fills
    // gameLogServerHost.
    Take(config, "GameServerHost", gameLogServerHost);
    Take(config, "CrossPromotionHost", crossPromotionHost);
    Take(config, "FamilyPolicyHost", familyPolicyHost);
    Take(config, "FamilyPolicyStudioID", familyPolicyStudioID);
    Take(config, "PolicyPageHost", policyPageHost);
    Take(config, "AttributionDevKey", attributionDevKey);
    Take(config, "AttributionCallbackObject", attributionCallbackObject);
    // Both spellings are read, and the later one wins text by text: an appID found only under
    // "AdmobData" stays even when "adMobData" supplies a new bannerID.
    for (const char* key : {"AdmobData", "adMobData"}) {
        const auto ad = config.find(key);
        if (ad == config.end() || !ad->is_object()) continue;
        Take(*ad, "appID", adMobData.appID);
        Take(*ad, "bannerID", adMobData.bannerID);
        Take(*ad, "interstitialID", adMobData.interstitialID);
        Take(*ad, "rewardID", adMobData.rewardID);
    }
}

void GameDefine::Reset() {
    crossPromotionKey.clear();
    gameLogServerKey.clear();
    familyPolicyProjectID.clear();
    bundleName.clear();
    buildName.clear();
    adMobData = {};
    gameLogServerHost.clear();
    crossPromotionHost.clear();
    familyPolicyHost.clear();
    familyPolicyStudioID.clear();
    policyPageHost.clear();
    attributionDevKey.clear();
    attributionCallbackObject.clear();
}
