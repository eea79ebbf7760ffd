/*
 * Records the set-up calls and, once observing, plays purchases through a registered data source.
 * The setters store the version and two guarded sources, Build has to precede
 * StartObservingTransactions, and ReportPurchase then draws on that state. Sources are not owned:
 * an engine object is checked through its handle before use, while any other source must stay
 * alive until it is replaced or Reset runs.
 */
#include "sdk/attribution/AppsFlyerPurchaseConnector.h"

#include "engine/core/Debug.h"
#include "sdk/attribution/AttributionCalls.h"

namespace sdk {

namespace {

constexpr const char* kService = "purchase_connector";

// Each flag is tested on its own: a value of 3 gives both names, and Disabled gives an empty
// array.
engine::Json OptionNames(AutoLogPurchaseRevenueOptions options) {
    engine::Json names = engine::Json::array();
    if (unsigned(options) & unsigned(AutoLogPurchaseRevenueOptions::AutoRenewableSubscriptions))
        names.push_back("AutoRenewableSubscriptions");
    if (unsigned(options) & unsigned(AutoLogPurchaseRevenueOptions::InAppPurchases)) names.push_back("InAppPurchases");
    return names;
}

}  // namespace

const char* ToString(Store store) {
    switch (store) {
        case Store::GOOGLE:
            return "GOOGLE";
    }
    return "GOOGLE";
}

const char* ToString(StoreKitVersion version) {
    return version == StoreKitVersion::SK2 ? "SK2" : "SK1";
}

// The cast goes sideways from the source interface to engine::Object, which works at run time
// because the interface has virtual methods. A null source casts to null and yields a guard whose
// Get returns null.
template <class T>
detail::GuardedSource<T> AppsFlyerPurchaseConnector::Guard(T* source) {
    detail::GuardedSource<T> guarded;
    guarded.source = source;
    if (auto* object = dynamic_cast<engine::Object*>(source)) {
        guarded.owner = object;
        // Kept apart from the handle, because a handle that finds nothing would otherwise look the
        // same for a destroyed object and for a source that never was an engine object.
        guarded.isObject = true;
    }
    return guarded;
}

void AppsFlyerPurchaseConnector::Init(IAppsFlyerValidation* listener, Store store) {
    AttributionCalls::Record(kService, "Init", {{"store", ToString(store)}, {"hasListener", listener != nullptr}});
}

void AppsFlyerPurchaseConnector::SetStoreKitVersion(StoreKitVersion version) {
    version_ = version;
    AttributionCalls::Record(kService, "SetStoreKitVersion", {{"version", ToString(version)}});
}

void AppsFlyerPurchaseConnector::SetAutoLogPurchaseRevenue(AutoLogPurchaseRevenueOptions options) {
    // The options are only recorded; ReportPurchase does not consult them.
    AttributionCalls::Record(kService, "SetAutoLogPurchaseRevenue", {{"options", OptionNames(options)}});
}

void AppsFlyerPurchaseConnector::SetPurchaseRevenueValidationListeners(bool enabled) {
    AttributionCalls::Record(kService, "SetPurchaseRevenueValidationListeners", {{"enabled", enabled}});
}

void AppsFlyerPurchaseConnector::SetPurchaseRevenueDataSource(IAppsFlyerPurchaseRevenueDataSource* source) {
    // Replaces the earlier source; passing null removes it.
    source1_ = Guard(source);
    AttributionCalls::Record(kService, "SetPurchaseRevenueDataSource", {{"hasSource", source != nullptr}});
}

void AppsFlyerPurchaseConnector::SetPurchaseRevenueDataSourceStoreKit2(
    IAppsFlyerPurchaseRevenueDataSourceStoreKit2* source) {
    source2_ = Guard(source);
    AttributionCalls::Record(kService, "SetPurchaseRevenueDataSourceStoreKit2", {{"hasSource", source != nullptr}});
}

void AppsFlyerPurchaseConnector::Build() {
    built_ = true;
    AttributionCalls::Record(kService, "Build");
}

void AppsFlyerPurchaseConnector::StartObservingTransactions() {
    AttributionCalls::Record(kService, "StartObservingTransactions");
    // The call is already recorded here, so an early one appears in the list without turning
    // observation on.
    if (!built_) {
        engine::Debug::LogWarning("Purchase connector stand-in: observing before Build does nothing");
        return;
    }
    observing_ = true;
}

engine::Json AppsFlyerPurchaseConnector::ReportPurchase(const std::vector<std::string>& products,
                                                        const std::vector<std::string>& transactions) {
    if (!observing_) return nullptr;
    engine::Json parameters;
    // Only the selected version's source is asked. With SK2 selected and only a first-version
    // source registered, nothing is reported.
    if (version_ == StoreKitVersion::SK2) {
        if (auto* source = source2_.Get())
            parameters = source->PurchaseRevenueAdditionalParametersStoreKit2ForProducts(products, transactions);
    } else if (auto* source = source1_.Get()) {
        parameters = source->PurchaseRevenueAdditionalParametersForProducts(products, transactions);
    }
    // Null means there was no live source, or that the source itself returned null; either way no
    // report is recorded. An empty object is not null and is reported.
    if (parameters.is_null()) return nullptr;
    AttributionCalls::Record(kService, "PurchaseReported",
                             {{"storeKitVersion", ToString(version_)},
                              {"products", products},
                              {"transactions", transactions},
                              {"additionalParameters", parameters}});
    return parameters;
}

// Observing again takes both Build and StartObservingTransactions. Calls already held by
// AttributionCalls stay there.
void AppsFlyerPurchaseConnector::Reset() {
    version_ = StoreKitVersion::SK1;
    source1_ = {};
    source2_ = {};
    built_ = false;
    observing_ = false;
}

}  // namespace sdk
