#pragma once
// Stand-in for the AppsFlyer attribution SDK: debug switch, initialisation, start and ad-revenue records, each
// recorded as a line of attribution.jsonl (see AttributionCalls). It checks no key and sends nothing anywhere; it
// never calls the conversion listener back, so a listener needs to outlive nothing. Main thread only.
//
// The app's own keys are settings, not code: "attribution.devKey" and "attribution.iosAppId" (content/settings.json
// holds the shipped values); the stand-in keeps them for the game to read. The developer key never reaches a file:
// the recorded init says only whether one was given.
#include <map>
#include <string>

namespace sdk {

class Settings;

/// Receives the attribution results (conversion data, app-open attribution) and their failures.
class IAppsFlyerConversionData {
public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The mediation layer an ad-revenue record came through.
enum class MediationNetwork { GoogleAdMob };

/// The mediation network's name as the SDK writes it ("GoogleAdMob").
const char* ToString(MediationNetwork network);

/// One ad-revenue record.
struct AFAdRevenueData {
    std::string monetizationNetwork;  ///< the ad network that served the impression
    MediationNetwork mediationNetwork = MediationNetwork::GoogleAdMob;
    std::string currencyIso4217Code;
    double eventRevenue = 0;
};

/// The app's keys, as the settings give them.
struct AppsFlyerKeys {
    std::string devKey;
    std::string iosAppId;  ///< the app's id in the other mobile store
};

class AppsFlyer {
public:
    AppsFlyer() = delete;

    ///@name The SDK
    /// Switches the SDK's own debug output on or off.
    static void SetIsDebug(bool isDebug);
    /// Initialises the SDK with the app's keys; `listener` receives the attribution results.
    static void InitSdk(const std::string& devKey, const std::string& appId, IAppsFlyerConversionData* listener);
    /// Starts the SDK (after InitSdk).
    static void StartSdk();
    /// Records the revenue of one paid ad impression with extra parameters.
    static void LogAdRevenue(const AFAdRevenueData& data,
                             const std::map<std::string, std::string>& additionalParameters);

    ///@name What the game reads
    /// The keys from the settings (empty until Configure).
    static const AppsFlyerKeys& ConfiguredKeys() { return keys_; }

    ///@name Stand-in controls
    /// Reads "attribution.devKey" and "attribution.iosAppId".
    static void Configure(const Settings& settings);
    /// True once StartSdk ran after InitSdk.
    static bool IsStarted() { return started_; }
    /// Back to not initialised (tests); the configured keys stay.
    static void Reset();

private:
    static inline AppsFlyerKeys keys_;
    static inline bool initialized_ = false;
    static inline bool started_ = false;
};

}  // namespace sdk
