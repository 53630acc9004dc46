/*
 * Copies the advert identifiers from the loaded configuration; an empty unit keeps its default,
 * while the application identifier is copied even when empty.
 */
#include "ads_analytics/AdmobData.h"

#include "data/GameDefine.h"

AdmobData AdmobData::FromConfig() {
    const GameDefine::AdMobData& config = GameDefine::adMobData;
    AdmobData data;
    data.appID = config.appID;
    if (!config.bannerID.empty()) data.bannerID = config.bannerID;
    if (!config.interstitialID.empty()) data.interstitialID = config.interstitialID;
    if (!config.rewardID.empty()) data.rewardID = config.rewardID;
    return data;
}
