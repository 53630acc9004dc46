#pragma once
#include <memory>
#include <string>

// The install-attribution service: told once per start who this install is, so the service can say
// which campaign (if any) brought it. Called on the main thread; it never holds up a frame.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    // The installed service; one that drops every call when none was installed.
    static AttributionService& Get();
    static void Install(std::unique_ptr<AttributionService> service);

    virtual void SetDeveloperKey(const std::string& key) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SetAppId(const std::string& id) = 0;
    // `callbackReceiver` names the object that takes the service's answers.
    virtual void Start(const std::string& developerKey, const std::string& callbackReceiver) = 0;
};
