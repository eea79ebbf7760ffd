/*
 * Hands each SDK call to AttributionCalls under one service name, and itself keeps just two flags
 * and the configured keys. InitSdk has to run before StartSdk for the started flag to rise.
 * Configure only stores the keys; InitSdk works from its own arguments and does not read them.
 */
#include "sdk/attribution/AppsFlyer.h"

#include "engine/core/Debug.h"
#include "sdk/attribution/AttributionCalls.h"
#include "sdk/settings/Settings.h"

namespace sdk {

namespace {
constexpr const char* kService = "appsflyer";
}

const char* ToString(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::GoogleAdMob:
            return "GoogleAdMob";
    }
    return "GoogleAdMob";
}

void AppsFlyer::SetIsDebug(bool isDebug) {
    AttributionCalls::Record(kService, "SetIsDebug", {{"isDebug", isDebug}});
}

void AppsFlyer::InitSdk(const std::string& devKey, const std::string& appId, IAppsFlyerConversionData* listener) {
    // An empty key only warns; the call is still recorded and counts as initialisation.
    if (devKey.empty()) engine::Debug::LogWarning("AppsFlyer stand-in: initialised without a developer key");
    AttributionCalls::Record(kService, "InitSdk",
                             {{"hasDevKey", !devKey.empty()}, {"appId", appId}, {"hasListener", listener != nullptr}});
    initialized_ = true;
}

void AppsFlyer::StartSdk() {
    // Recorded before the check, so a start that came too early still shows in the call list while
    // IsStarted stays false.
    AttributionCalls::Record(kService, "StartSdk");
    if (!initialized_) {
        engine::Debug::LogWarning("AppsFlyer stand-in: StartSdk before InitSdk does nothing");
        return;
    }
    started_ = true;
}

void AppsFlyer::LogAdRevenue(const AFAdRevenueData& data,
                             const std::map<std::string, std::string>& additionalParameters) {
    // The extra parameters stay in an object of their own, so a key such as "eventRevenue" among
    // them cannot replace the record's own field. Neither flag is checked: revenue is recorded
    // even before StartSdk.
    engine::Json extra = engine::Json::object();
    for (const auto& [key, value] : additionalParameters)
        extra[key] = value;
    AttributionCalls::Record(kService, "LogAdRevenue",
                             {{"monetizationNetwork", data.monetizationNetwork},
                              {"mediationNetwork", ToString(data.mediationNetwork)},
                              {"currencyIso4217Code", data.currencyIso4217Code},
                              {"eventRevenue", data.eventRevenue},
                              {"additionalParameters", extra}});
}

void AppsFlyer::Configure(const Settings& settings) {
    // A setting that is absent gives an empty string, which also replaces a key from an earlier
    // Configure.
    keys_.devKey = settings.GetString("attribution.devKey", "");
    keys_.iosAppId = settings.GetString("attribution.iosAppId", "");
}

void AppsFlyer::Reset() {
    initialized_ = false;
    started_ = false;
}

}  // namespace sdk
