#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

// Identities of this product at the outside services. They are configuration of a build, read from
// the configuration file, and empty until it is loaded; an empty identity or host makes the service
// that needs it fail at once. File keys: the field names for the product identities
// ("crossPromotionKey", "gameLogServerKey", "familyPolicyProjectID", "bundleName", "buildName"),
// "GameServerHost", "CrossPromotionHost", "FamilyPolicyHost", "FamilyPolicyStudioID",
// "PolicyPageHost", "AttributionDevKey", "AttributionCallbackObject", and "AdmobData" (or "adMobData") with its four texts.
class GameDefine {
public:
    struct AdMobData {
        std::string appID;
        std::string bannerID;
        std::string interstitialID;
        std::string rewardID;
    };

    static std::string crossPromotionKey;
    static std::string gameLogServerKey;
    static std::string familyPolicyProjectID;
    static std::string bundleName;
    static std::string buildName;
    static AdMobData adMobData;
    // Base addresses ("https://host[:port]") of the game server, the cross-promotion service, the
    // age-gate service and the privacy-policy pages; the age gate's studio id; the attribution key.
    static std::string gameLogServerHost;
    static std::string crossPromotionHost;
    static std::string familyPolicyHost;
    static std::string familyPolicyStudioID;
    static std::string policyPageHost;
    static std::string attributionDevKey;
    // The name of the object that takes the attribution service's answers.
    static std::string attributionCallbackObject;

    // Takes every identity the object names (texts only); the others keep their values.
    static void Load(const nlohmann::json& config);
    static void Reset();
};
