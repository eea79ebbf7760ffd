#pragma once
// Attribution: starts the AppsFlyer SDK once per run, but only after the store's install referrer has said whether
// the install was organic, so that organic installs can be kept out of attribution (and out of its ad revenue).
// The verdict is saved in the preferences and reused by later runs; a run without an answer asks again next time.
//
// One instance per run, a component of a persistent object of the boot scene: a second one destroys its own object.
// On creation it logs "[AF] Awake, ...", then either starts from the saved verdict at once or races the referrer's
// answer against a 10 s time-out on the engine's clock. Whichever comes first is claimed atomically and handled
// once, always on the main thread: the answer arrives on the referrer service's thread and is posted back.
//
// LogAdRevenue is static and may be called with no instance (then it forwards). Main thread only, like the
// other calls here except the two race entry points.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/uianim/RuntimeOnly.h"
#include "sdk/attribution/AppsFlyer.h"
#include "sdk/attribution/AppsFlyerPurchaseConnector.h"
#include "sdk/attribution/InstallReferrer.h"
#include "telemetry/attribution/ClaimFlag.h"

namespace game {

class AppsFlyerAdAndIAPCallbacks : public engine::Component,
                                   public sdk::IAppsFlyerConversionData,
                                   public sdk::IAppsFlyerValidation,
                                   public sdk::IAppsFlyerPurchaseRevenueDataSource,
                                   public sdk::IAppsFlyerPurchaseRevenueDataSourceStoreKit2 {
    ENGINE_COMPONENT(AppsFlyerAdAndIAPCallbacks)
public:
    static constexpr sdk::Store CURRENT_STORE = sdk::Store::GOOGLE;
    static constexpr const char* PrefKeyReferrerProcessed = "AF_InstallReferrerProcessed";
    static constexpr const char* PrefKeyIsOrganicUser = "AF_IsOrganicUser";
    static constexpr float ReferrerTimeoutSeconds = 10;

    /// The live instance, or null.
    static AppsFlyerAdAndIAPCallbacks* Instance() { return _instance.Get(); }

    /// Forwards the revenue of one paid ad impression to AppsFlyer with "ad_unit" and "ad_type", unless the live
    /// instance skips organic users and this user is organic.
    static void LogAdRevenue(const std::string& network, const std::string& adUnitId, const std::string& adFormat,
                             const std::string& currency, double revenue);

    /// Becomes the instance (or destroys its object), then starts from the saved verdict or asks for the referrer.
    void Awake() override;

    /// Starts the SDK, at most once per run (a second call only warns); organic users are skipped when set to.
    void StartAppsFlyer();

    ///@name The referrer race; any thread
    /// The referrer service's answer: handled on the main thread unless the time-out came first.
    void OnInstallReferrerAnswer(const sdk::InstallReferrerInfo& info);
    /// The end of the time-out: handled as no answer on the main thread unless the answer came first.
    void OnReferrerTimeout();

    ///@name State
    bool IsOrganicUser() const { return isOrganicUser; }
    bool SkipsOrganicUsers() const { return skipOrganicUsers; }
    /// True once the SDK was started (or skipped) in this run.
    bool HasStartedAppsFlyer() const { return appsFlyerStarted.IsClaimed(); }

    ///@name Attribution results: accepted and ignored
    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;
    void DidReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) override;
    void DidReceivePurchaseRevenueError(const std::string& error) override;

    ///@name Purchase data sources: the store-kit version and the purchase's counts
    engine::Json PurchaseRevenueAdditionalParametersForProducts(const std::vector<std::string>& products,
                                                                const std::vector<std::string>& transactions) override;
    engine::Json PurchaseRevenueAdditionalParametersStoreKit2ForProducts(
        const std::vector<std::string>& products, const std::vector<std::string>& transactions) override;

private:
    // Shared with the referrer's callback, which may run after this component is gone.
    using ReferrerClaim = std::shared_ptr<ClaimFlag>;

    static void ClaimAndPost(const ReferrerClaim& claim, engine::Ref<AppsFlyerAdAndIAPCallbacks> self,
                             std::optional<sdk::InstallReferrerInfo> answer);
    void RaceInstallReferrer();
    engine::Routine ReferrerTimeout();
    void HandleReferrerResult(const std::optional<sdk::InstallReferrerInfo>& answer);
    void InitPurchaseConnector();

    static inline engine::Ref<AppsFlyerAdAndIAPCallbacks> _instance;

    // Empty keys are taken from the settings when the component wakes, so no key lives in code or scene files.
    std::string appsFlyerDevKey;
    std::string iosAppId;
    bool skipOrganicUsers = true;
    bool enablePurchaseTracking = false;

    bool isOrganicUser = false;
    RuntimeOnly<ReferrerClaim> referrerCallbackHandled;
    ClaimFlag appsFlyerStarted;
    RuntimeOnly<engine::RoutineHandle> _referrerTimeout;
};

}  // namespace game
