#include "online/GameServerLogManager.h"

#include "data/GameDefine.h"
#include "online/NetReqBody.h"
#include "platform/net/ServiceUrl.h"
#include "platform/net/WebRequest.h"
#include "platform/services/AttributionService.h"
#include "platform/services/DeviceIdentity.h"

std::string GameServerLogManager::Url() {
    return ServiceUrl(GameDefine::gameLogServerHost, Path);
}

void GameServerLogManager::Awake() {
    lastSessionTime = DateTime::Now();
}

void GameServerLogManager::Start() {
    DeviceIdentity::RequestAdvertisingIdentifier(
        [](const std::string& advertisingId, bool, const std::string&) { AdvertisingID = advertisingId; });
    StartSequence(connectGameServer(true));
    StartAttribution();
}

void GameServerLogManager::StartAttribution() {
    // Off without a key, so an install without one makes no device identifier for it either.
    if (GameDefine::attributionDevKey.empty()) return;
    AttributionService& attribution = AttributionService::Get();
    attribution.SetDeveloperKey(GameDefine::attributionDevKey);
    attribution.SetCustomerUserId(DeviceIdentity::DeviceUniqueIdentifier());
    attribution.SetAppId(GameDefine::bundleName);
    attribution.Start(GameDefine::attributionDevKey, GameDefine::attributionCallbackObject);
}

void GameServerLogManager::OnApplicationPause(bool paused) {
    if (paused) {
        lastSessionTime = DateTime::Now();
        return;
    }
    // Each stay is measured from its own start; the return itself leaves the mark alone.
    if (DateTime::Now().TotalSeconds() - lastSessionTime.TotalSeconds() > kResumeAfterSeconds)
        StartSequence(connectGameServer(false));
}

Sequence GameServerLogManager::connectGameServer(bool isAppStart) {
    // With the log switched off nothing is sent, so the device needs no identifier made for it.
    const std::string url = Url();
    if (url.empty()) co_return;
    NetReqBody body;
    body.COMMON.platform = "android";
    body.COMMON.project = GameDefine::gameLogServerKey;
    body.COMMON.deviceId = DeviceIdentity::DeviceUniqueIdentifier();
    body.COMMON.adId = AdvertisingID;
    body.COMMON.byEvent = isAppStart ? "first" : "resume";
    auto request = WebRequest::Post(url, {{"reqData", body.ToJson()}}, MaxAnswerBytes);
    if (!request->isDone()) co_await WaitUntil{[&request] { return request->isDone(); }};
}
