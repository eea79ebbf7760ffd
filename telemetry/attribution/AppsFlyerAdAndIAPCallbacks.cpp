/*
 * Decides whether and when the AppsFlyer SDK starts, and passes ad revenue to it. Awake uses the
 * organic verdict saved in the preferences, or else races the install referrer service against a
 * timeout. Whichever side claims the shared flag first has its result handled on the main thread,
 * where a successful answer is saved, and the SDK is then started at most once, followed by
 * purchase tracking. With skipOrganicUsers set, an organic user gets neither the SDK start nor ad
 * revenue logging.
 */
#include "telemetry/attribution/AppsFlyerAdAndIAPCallbacks.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/threading/UThread.h"

namespace game {

FW_REGISTER_COMPONENT(AppsFlyerAdAndIAPCallbacks, FW_FIELD(appsFlyerDevKey), FW_FIELD(iosAppId),
                      FW_FIELD(skipOrganicUsers), FW_FIELD(enablePurchaseTracking))

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Takes a copy so it can lower the case in place: "utm_source=x&utm_medium=Organic" matches. An
// empty referrer counts as not organic. The unsigned char matters because std::tolower is
// undefined for negative values.
bool IsOrganicReferrer(std::string referrer) {
    if (referrer.empty()) return false;
    std::transform(referrer.begin(), referrer.end(), referrer.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return referrer.find("utm_medium=organic") != std::string::npos;
}

// Only the number of products and transactions goes out, not their identifiers.
engine::Json PurchaseParameters(const char* version, const char* param, size_t products, size_t transactions) {
    return engine::Json{{"storekit_version", version},
                        {"additional_param", param},
                        {"product_count", products},
                        {"transaction_count", transactions}};
}

}  // namespace

void AppsFlyerAdAndIAPCallbacks::LogAdRevenue(const std::string& network, const std::string& adUnitId,
                                              const std::string& adFormat, const std::string& currency,
                                              double revenue) {
    // With no live instance there is no verdict to apply, so the revenue is logged.
    if (AppsFlyerAdAndIAPCallbacks* live = _instance.Get(); live && live->skipOrganicUsers && live->isOrganicUser) {
        engine::Debug::Log("[AF] Органика — пропускаем AdRevenue лог");
        return;
    }
    engine::Debug::Log("[AF] LogAdRevenue");
    sdk::AFAdRevenueData data{network, sdk::MediationNetwork::GoogleAdMob, currency, revenue};
    sdk::AppsFlyer::LogAdRevenue(data, {{"ad_unit", adUnitId}, {"ad_type", adFormat}});
}

void AppsFlyerAdAndIAPCallbacks::Awake() {
    if (AppsFlyerAdAndIAPCallbacks* live = _instance.Get(); live && live != this) {
        // Removes the duplicate's whole object, not just this component, so nothing else should
        // share that object.
        engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    const sdk::AppsFlyerKeys& keys = sdk::AppsFlyer::ConfiguredKeys();
    // Values set in the scene win; the configured keys only fill in empty fields.
    if (appsFlyerDevKey.empty()) appsFlyerDevKey = keys.devKey;
    if (iosAppId.empty()) iosAppId = keys.iosAppId;

    engine::Debug::Log(std::string("[AF] Awake, skipOrganicUsers=") + BoolText(skipOrganicUsers));
    // This flag is set only after a successful answer, so a launch that ended in a timeout or an
    // error runs the race again next time.
    if (engine::PlayerPrefs::GetInt(PrefKeyReferrerProcessed, 0) == 1) {
        isOrganicUser = engine::PlayerPrefs::GetInt(PrefKeyIsOrganicUser, 0) == 1;
        engine::Debug::Log(std::string("[AF] Кеш referrer: isOrganicUser=") + BoolText(isOrganicUser));
        StartAppsFlyer();
        return;
    }
    RaceInstallReferrer();
}

void AppsFlyerAdAndIAPCallbacks::RaceInstallReferrer() {
    // The flag must exist before either contender starts, since both claim through it.
    referrerCallbackHandled = std::make_shared<ClaimFlag>();
    // Set before the request because HandleReferrerResult dereferences it, and the failure path
    // below can reach that method within this same call.
    _referrerTimeout = StartRoutine(ReferrerTimeout());

    // The callback gets its own copy of the claim, so it can still be used after this component is
    // destroyed.
    const ReferrerClaim claim = *referrerCallbackHandled;
    const engine::Ref<AppsFlyerAdAndIAPCallbacks> self(this);
    std::string thrown;
    try {
        // The callback holds no pointer to this component: it may run on the service's thread after it is gone.
        sdk::InstallReferrer::GetInstallReferrerInfo(
            [claim, self](const sdk::InstallReferrerInfo& info) { ClaimAndPost(claim, self, info); });
        return;
    } catch (const std::exception& e) {
        thrown = e.what();
    } catch (...) {
        thrown = "unknown exception";
    }
    engine::Debug::LogError("[AF] GetInstallReferrerInfo бросил синхронное исключение: " + thrown);
    // The callback may already have claimed before the exception, so the claim is tried here too.
    // Passing no answer takes the timeout path: nothing is saved and the SDK still starts.
    if (claim->TryClaim()) HandleReferrerResult(std::nullopt);
}

engine::Routine AppsFlyerAdAndIAPCallbacks::ReferrerTimeout() {
    co_await engine::WaitForSecondsRealtime(ReferrerTimeoutSeconds);
    OnReferrerTimeout();
}

// Joins the same race as the service's callback. It dereferences the claim, so RaceInstallReferrer
// must have run first; the same holds for OnReferrerTimeout.
void AppsFlyerAdAndIAPCallbacks::OnInstallReferrerAnswer(const sdk::InstallReferrerInfo& info) {
    ClaimAndPost(*referrerCallbackHandled, engine::Ref<AppsFlyerAdAndIAPCallbacks>(this), info);
}

void AppsFlyerAdAndIAPCallbacks::OnReferrerTimeout() {
    ClaimAndPost(*referrerCallbackHandled, engine::Ref<AppsFlyerAdAndIAPCallbacks>(this), std::nullopt);
}

void AppsFlyerAdAndIAPCallbacks::ClaimAndPost(const ReferrerClaim& claim, engine::Ref<AppsFlyerAdAndIAPCallbacks> self,
                                              std::optional<sdk::InstallReferrerInfo> answer) {
    // The loser stops here and its answer is dropped, so a late referrer cannot start the SDK
    // again or change the verdict.
    if (!claim || !claim->TryClaim()) return;
    // Claimed here, on whatever thread; handled on the main thread, where the preferences and the SDK live.
    UThread::Post([self, answer = std::move(answer)] {
        // The component is looked up only when the posted work runs, as it may have been destroyed
        // in the meantime.
        if (AppsFlyerAdAndIAPCallbacks* live = self.Get()) live->HandleReferrerResult(answer);
    });
}

void AppsFlyerAdAndIAPCallbacks::HandleReferrerResult(const std::optional<sdk::InstallReferrerInfo>& answer) {
    // Ends the wait when the referrer answer came first.
    StopRoutine(*_referrerTimeout);
    if (!answer) {
        engine::Debug::Log("[AF] InstallReferrer таймаут — старт без атрибуции, повторим в следующей сессии");
    } else if (!answer->isSuccess) {
        engine::Debug::Log("[AF] InstallReferrer error: " + answer->error);
    } else {
        engine::Debug::Log("[AF] InstallReferrer=" + answer->installReferrer);
        // Sets the verdict but does not clear it; a referrer that is not organic leaves the
        // current value to be saved.
        if (IsOrganicReferrer(answer->installReferrer)) isOrganicUser = true;
        // Saved for every successful answer, organic or not, so later launches skip the race.
        engine::PlayerPrefs::SetInt(PrefKeyReferrerProcessed, 1);
        engine::PlayerPrefs::SetInt(PrefKeyIsOrganicUser, isOrganicUser ? 1 : 0);
        engine::PlayerPrefs::Save();
    }
    StartAppsFlyer();
}

void AppsFlyerAdAndIAPCallbacks::StartAppsFlyer() {
    // The claim is taken before the organic check, so a start skipped for an organic user is final
    // for this instance.
    if (!appsFlyerStarted.TryClaim()) {
        engine::Debug::LogWarning("[AF] StartAppsFlyer повторный вызов — игнорирую");
        return;
    }
    if (skipOrganicUsers && isOrganicUser) {
        engine::Debug::Log("[AF] Органический пользователь - AppsFlyer не будет инициализирован.");
        return;
    }
    engine::Debug::Log("[AF] InitAppsFlyer");
    sdk::AppsFlyer::SetIsDebug(false);
    // The keys must be filled in by now, which Awake does before either path leads here. InitSdk
    // comes before StartSdk, and this component receives the callbacks.
    sdk::AppsFlyer::InitSdk(appsFlyerDevKey, iosAppId, this);
    sdk::AppsFlyer::StartSdk();
    InitPurchaseConnector();
}

void AppsFlyerAdAndIAPCallbacks::InitPurchaseConnector() {
    if (!enablePurchaseTracking) {
        engine::Debug::Log("[AF] Purchase tracking disabled — skipping AppsFlyerPurchaseConnector.");
        return;
    }
    engine::Debug::Log("[AF] InitPurchaseConnector");
    using Connector = sdk::AppsFlyerPurchaseConnector;
    // Init comes first and the options are set before Build, which creates the connector from
    // them; observing starts last, so that transactions are seen with the full setup.
    Connector::Init(this, CURRENT_STORE);
    Connector::SetStoreKitVersion(sdk::StoreKitVersion::SK2);
    Connector::SetAutoLogPurchaseRevenue(sdk::AutoLogPurchaseRevenueOptions::AutoRenewableSubscriptions |
                                         sdk::AutoLogPurchaseRevenueOptions::InAppPurchases);
    Connector::SetPurchaseRevenueValidationListeners(true);
    // Makes this component the source of the extra purchase parameters: one registration for each
    // StoreKit generation, served by the two methods at the end.
    Connector::SetPurchaseRevenueDataSource(this);
    Connector::SetPurchaseRevenueDataSourceStoreKit2(this);
    Connector::Build();
    Connector::StartObservingTransactions();
    engine::Debug::Log("[AF] Purchase Connector initialized successfully");
}

// These callbacks ignore what they are given; neither the SDK start nor the organic verdict
// depends on them.
void AppsFlyerAdAndIAPCallbacks::OnConversionDataSuccess(const std::string&) {}
void AppsFlyerAdAndIAPCallbacks::OnConversionDataFail(const std::string&) {}
void AppsFlyerAdAndIAPCallbacks::OnAppOpenAttribution(const std::string&) {}
void AppsFlyerAdAndIAPCallbacks::OnAppOpenAttributionFailure(const std::string&) {}
void AppsFlyerAdAndIAPCallbacks::DidReceivePurchaseRevenueValidationInfo(const std::string&) {}
void AppsFlyerAdAndIAPCallbacks::DidReceivePurchaseRevenueError(const std::string&) {}

// Two products and one transaction give product_count 2 and transaction_count 1, marked as
// StoreKit "1.0".
engine::Json AppsFlyerAdAndIAPCallbacks::PurchaseRevenueAdditionalParametersForProducts(
    const std::vector<std::string>& products, const std::vector<std::string>& transactions) {
    return PurchaseParameters("1.0", "sk1_value", products.size(), transactions.size());
}

// Builds the same four keys as the StoreKit 1 method; only the version and the additional_param
// value differ.
engine::Json AppsFlyerAdAndIAPCallbacks::PurchaseRevenueAdditionalParametersStoreKit2ForProducts(
    const std::vector<std::string>& products, const std::vector<std::string>& transactions) {
    return PurchaseParameters("2.0", "sk2_value", products.size(), transactions.size());
}

}  // namespace game
