#pragma once
#include <string>

#include "platform/services/AttributionService.h"

// The desktop's attribution: there is no campaign network to ask, so every install is organic. The
// first start with a valid developer key records the install in `attribution.json` in the data
// folder (application id, customer user id, time, source); later starts find it and add nothing.
// The developer key is a credential of the attribution account: it is checked, never written.
// An empty key leaves attribution off; a malformed one is said once and leaves it off.
class LocalAttribution : public AttributionService {
public:
    explicit LocalAttribution(std::string folder);

    void SetDeveloperKey(const std::string& key) override { key_ = key; }
    void SetCustomerUserId(const std::string& id) override { customerUserId_ = id; }
    void SetAppId(const std::string& id) override { appId_ = id; }
    void Start(const std::string& developerKey, const std::string& callbackReceiver) override;

    // 22 letters and digits, as the attribution account issues them.
    static bool ValidKey(const std::string& key);
    bool started() const { return started_; }
    std::string filePath() const;

private:
    std::string folder_;
    std::string key_, customerUserId_, appId_;
    bool started_ = false;
};
