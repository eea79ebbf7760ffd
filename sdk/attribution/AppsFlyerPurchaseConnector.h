#pragma once
// Stand-in for AppsFlyer's purchase connector: the set-up calls are recorded in attribution.jsonl (see
// AttributionCalls) in the order they come. Once built and observing, ReportPurchase plays a purchase: the data
// source of the selected store-kit version adds its parameters, and the report is recorded with them. It validates
// nothing, so the validation listener is never called back. Main thread only.
//
// A data source that is an engine object (a component) is dropped once it is destroyed, so a purchase reported
// later never reaches a dead one.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace sdk {

/// The store whose purchases the connector observes.
enum class Store { GOOGLE };

/// The store-kit generation the other store's purchases come through.
enum class StoreKitVersion { SK1, SK2 };

/// Which purchases log their revenue on their own (flags).
enum class AutoLogPurchaseRevenueOptions : unsigned {
    Disabled = 0,
    AutoRenewableSubscriptions = 1,
    InAppPurchases = 2,
};
constexpr AutoLogPurchaseRevenueOptions operator|(AutoLogPurchaseRevenueOptions a, AutoLogPurchaseRevenueOptions b) {
    return AutoLogPurchaseRevenueOptions(unsigned(a) | unsigned(b));
}

/// Receives the purchase-validation results once validation listeners are on.
class IAppsFlyerValidation {
public:
    virtual ~IAppsFlyerValidation() = default;
    virtual void DidReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) = 0;
    virtual void DidReceivePurchaseRevenueError(const std::string& error) = 0;
};

/// Adds parameters to a purchase of the first store-kit version.
class IAppsFlyerPurchaseRevenueDataSource {
public:
    virtual ~IAppsFlyerPurchaseRevenueDataSource() = default;
    /// Extra parameters for a purchase of `products` in `transactions` (ids).
    virtual engine::Json PurchaseRevenueAdditionalParametersForProducts(
        const std::vector<std::string>& products, const std::vector<std::string>& transactions) = 0;
};

/// Adds parameters to a purchase of the second store-kit version.
class IAppsFlyerPurchaseRevenueDataSourceStoreKit2 {
public:
    virtual ~IAppsFlyerPurchaseRevenueDataSourceStoreKit2() = default;
    virtual engine::Json PurchaseRevenueAdditionalParametersStoreKit2ForProducts(
        const std::vector<std::string>& products, const std::vector<std::string>& transactions) = 0;
};

const char* ToString(Store store);
const char* ToString(StoreKitVersion version);

namespace detail {
/// A registered source, reachable only while it lives: for an engine object, its weak handle decides.
template <class T>
struct GuardedSource {
    T* source = nullptr;
    engine::Ref<engine::Object> owner;
    bool isObject = false;
    T* Get() const { return source && (!isObject || owner.Get()) ? source : nullptr; }
};
}  // namespace detail

class AppsFlyerPurchaseConnector {
public:
    AppsFlyerPurchaseConnector() = delete;

    ///@name Set-up, in the order the SDK expects
    static void Init(IAppsFlyerValidation* listener, Store store);
    static void SetStoreKitVersion(StoreKitVersion version);
    static void SetAutoLogPurchaseRevenue(AutoLogPurchaseRevenueOptions options);
    static void SetPurchaseRevenueValidationListeners(bool enabled);
    static void SetPurchaseRevenueDataSource(IAppsFlyerPurchaseRevenueDataSource* source);
    static void SetPurchaseRevenueDataSourceStoreKit2(IAppsFlyerPurchaseRevenueDataSourceStoreKit2* source);
    static void Build();
    static void StartObservingTransactions();

    ///@name Stand-in controls
    /// Plays a purchase: asks the data source of the selected version for its parameters and records the report.
    /// Returns the parameters (null when the connector is not observing or the version has no live source).
    static engine::Json ReportPurchase(const std::vector<std::string>& products,
                                       const std::vector<std::string>& transactions);
    /// True once built and observing.
    static bool IsObserving() { return observing_; }
    /// Forgets the set-up (tests).
    static void Reset();

private:
    template <class T>
    static detail::GuardedSource<T> Guard(T* source);

    static inline StoreKitVersion version_ = StoreKitVersion::SK1;
    static inline detail::GuardedSource<IAppsFlyerPurchaseRevenueDataSource> source1_;
    static inline detail::GuardedSource<IAppsFlyerPurchaseRevenueDataSourceStoreKit2> source2_;
    static inline bool built_ = false;
    static inline bool observing_ = false;
};

}  // namespace sdk
