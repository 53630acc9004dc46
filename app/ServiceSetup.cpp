/*
 * Builds the services for one run and hands their ownership to the static service holders. The
 * data folder must be set beforehand, because its path is read here and passed to the analytics
 * and attribution services.
 */
#include "app/ServiceSetup.h"

#include <cstdio>
#include <memory>

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventCommonParameters.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/DeviceIdentity.h"
#include "platform/services/JsonlAnalytics.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/storage/DataFolder.h"

void InstallServices(const Options& options) {
    AppEventCommonParameters::device.uniqueIdentifier = [] {
        return DeviceIdentity::DeviceUniqueIdentifier();
    };
    AppEventCommonParameters::device.operatingSystem = [] { return DeviceIdentity::OperatingSystem(); };
    AnalyticsService::Install(std::make_unique<JsonlAnalytics>(DataFolder::Path()));
    AttributionService::Install(std::make_unique<LocalAttribution>(DataFolder::Path()));
    // With "off" no network is installed at all. "fail" selects the failing mode, and any other
    // value gives the normal one.
    if (options.ads != "off") {
        SimulatedAdNetwork::Settings settings;
        settings.mode =
            options.ads == "fail" ? SimulatedAdNetwork::Mode::Fail : SimulatedAdNetwork::Mode::Normal;
        // A headless run has nobody to close an advert, so it must close itself.
        settings.autoClose = options.headless;
        AdService::Install(std::make_unique<SimulatedAdNetwork>(settings));
    }
    // Only listens to the advert trace; flushing makes each line visible at once to a program
    // reading the output.
    if (options.headless) {
        AdMobManager::trace.AddListener([](const std::string& line) {
            std::printf("ad: %s\n", line.c_str());
            std::fflush(stdout);
        });
    }
}
