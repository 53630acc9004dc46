#pragma once
#include <string>

// The advertising account's application identifier and the three ad units. The values come from the
// configuration file ("AdmobData"); a unit the file leaves empty reads "undefined".
struct AdmobData {
    std::string appID;
    std::string bannerID = "undefined";
    std::string interstitialID = "undefined";
    std::string rewardID = "undefined";

    // The identifiers of the loaded configuration.
    static AdmobData FromConfig();
};
