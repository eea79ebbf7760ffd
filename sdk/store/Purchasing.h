#pragma once
// Stand-in for the platform's in-app purchasing service: a catalogue of products added by id and kind (with an id
// per store where they differ), initialised with a listener that hears back when the store is ready or failed,
// of every purchase to process (answered Complete) and of every failed purchase; a controller listing the products
// and starting purchases; the App Store extension that restores earlier transactions; subscription information.
//
// Settings (section "store"): "store_name" ("GooglePlay", "AppleAppStore", "AmazonApps"); "init" ("ready",
// "fail", "never") with "init_delay_s", "init_reason" (an initialisation failure reason's name) and
// "init_message"; "prices", per store-specific id, {"text", "amount", "currency"} (a product without one is
// offered at "default_price"); "purchase" ("ask": a dialog in a window, approved at once headless; "approve",
// "cancel", "fail") with "purchase_delay_s" and "purchase_reason" (of "fail" and of the dialog's Fail button);
// "receipts", store-specific ids owned before the first launch; "subscription_period_s" (how long a bought
// subscription runs on the wall clock); "restore" ("ok" redelivers every owned product, "fail") with
// "restore_delay_s" and "restore_error".
//
// Receipts persist in store-receipts.json in the data directory. A non-consumable that holds a receipt (or a
// subscription that runs) cannot be bought again: DuplicateTransaction. Every call and callback is a line in
// store.jsonl. Calls and callbacks are on the main thread; callbacks come later, from the engine's timers.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/data/Decimal.h"

namespace sdk {

class Settings;

/// The kinds of product.
enum class ProductType { Consumable, NonConsumable, Subscription };
/// Why a purchase failed.
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
/// Why the store could not initialise.
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
/// The listener's answer to a purchase: Complete finishes it, Pending leaves it open.
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(ProductType type);
const char* ToString(PurchaseFailureReason reason);
const char* ToString(InitializationFailureReason reason);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name);
std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view name);

/// The store names the catalogue's per-store ids are given under.
namespace StoreNames {
inline constexpr const char* GooglePlay = "GooglePlay";
inline constexpr const char* AppleAppStore = "AppleAppStore";
inline constexpr const char* AmazonApps = "AmazonApps";
}  // namespace StoreNames

/// A product's id on each store that names it differently (store name → id).
using StoreSpecificIds = std::map<std::string, std::string>;

/// A product as the catalogue declares it and the running store names it.
struct ProductDefinition {
    std::string id;               ///< the game's id
    std::string storeSpecificId;  ///< the running store's id
    ProductType type = ProductType::Consumable;
};

/// What the store says of a product's price.
struct ProductMetadata {
    std::string localizedPriceString;  ///< "$0.99"
    engine::Decimal localizedPrice;    ///< 0.99
    std::string isoCurrencyCode;       ///< "USD"
};

/// One product of the running store.
struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool hasReceipt = false;
    /// The receipt, JSON: {"Store", "TransactionID", "Payload": {"json": purchase data, "signature"}}; empty
    /// without one.
    std::string receipt;
    std::string transactionID;
};

/// A purchase handed to the listener.
struct PurchaseEventArgs {
    const Product& purchasedProduct;
};

/// A failed purchase.
struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

/// The products to declare, in order.
class ConfigurationBuilder {
public:
    struct Entry {
        std::string id;
        ProductType type;
        StoreSpecificIds storeIds;
    };
    /// An empty catalogue on the standard module.
    static ConfigurationBuilder Instance() { return {}; }
    ConfigurationBuilder& AddProduct(std::string id, ProductType type, StoreSpecificIds storeIds = {});
    const std::vector<Entry>& Products() const { return products_; }

private:
    std::vector<Entry> products_;
};

/// The running store's products and its purchase call.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    /// Every product of the catalogue, in catalogue order.
    virtual std::vector<const Product*> AllProducts() const = 0;
    /// The product of that game id, or null.
    virtual const Product* WithID(const std::string& id) const = 0;
    /// Starts buying the product; the outcome reaches the listener later.
    virtual void InitiatePurchase(const std::string& productId) = 0;
};

/// The App Store's extra calls.
class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    /// Redelivers every owned product to the listener, then calls back (success, error text).
    virtual void RestoreTransactions(std::function<void(bool, const std::string&)> callback) = 0;
};

/// The store's extensions.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    virtual IAppleExtensions& GetAppleExtensions() = 0;
};

/// What the store tells the game. A listener's callbacks stop when it is destroyed.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::optional<std::string>& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchaseEvent) = 0;
    virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& failure) = 0;
    /// The older failure callback, with the reason only; the stand-in calls it before the one above.
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;

    const engine::Lifetime& ListenerLifetime() const { return lifetime_; }

private:
    engine::Lifetime lifetime_;
};

/// Whether a subscription product runs, from its receipt.
class SubscriptionInfo {
public:
    SubscriptionInfo(bool subscribed, double expiresUnix) : subscribed_(subscribed), expires_(expiresUnix) {}
    bool IsSubscribed() const { return subscribed_; }
    /// Unix seconds on the wall clock when it ends.
    double ExpireDate() const { return expires_; }

private:
    bool subscribed_;
    double expires_;
};

class SubscriptionManager {
public:
    explicit SubscriptionManager(const Product& product) : product_(product) {}
    /// Throws an invalid-operation error for a product that is no subscription or holds no receipt.
    SubscriptionInfo GetSubscriptionInfo() const;

private:
    const Product& product_;
};

/// How a purchase ends without the player.
enum class PurchaseAnswer { Ask, Approve, Cancel, Fail };
enum class InitAnswer { Ready, Fail, Never };
enum class RestoreAnswer { Ok, Fail };

/// The stand-in's price of one store id.
struct StorePrice {
    std::string text = "$0.99";
    engine::Decimal amount = engine::Decimal(99, 2);
    std::string currency = "USD";
};

/// What the stand-in does.
struct StoreBehaviour {
    std::string storeName = StoreNames::GooglePlay;
    InitAnswer init = InitAnswer::Ready;
    double initDelaySeconds = 0.5;
    InitializationFailureReason initReason = InitializationFailureReason::PurchasingUnavailable;
    std::string initMessage;
    std::map<std::string, StorePrice> prices;
    StorePrice defaultPrice;
    PurchaseAnswer purchase = PurchaseAnswer::Ask;
    double purchaseDelaySeconds = 0.3;
    PurchaseFailureReason purchaseReason = PurchaseFailureReason::PaymentDeclined;
    std::vector<std::string> receipts;
    double subscriptionPeriodSeconds = 30 * 86400;
    RestoreAnswer restore = RestoreAnswer::Ok;
    double restoreDelaySeconds = 0.5;
    std::string restoreError = "No transactions to restore.";
};

class Purchasing {
public:
    Purchasing() = delete;

    /// Declares the catalogue and starts the store; the listener hears back after the start-up delay. Needs a
    /// running application (throws without one). One store per application: a second call is logged and ignored.
    static void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder);

    ///@name Stand-in controls
    static void Configure(StoreBehaviour behaviour) { behaviour_ = std::move(behaviour); }
    /// Reads the settings above; unknown names are logged and leave the default.
    static void Configure(const Settings& settings);
    static const StoreBehaviour& Configuration() { return behaviour_; }
    static StoreBehaviour& MutableConfiguration() { return behaviour_; }

    /// The data directory's file of receipts.
    static constexpr const char* RECEIPTS_FILE = "store-receipts.json";
    /// Name of the purchase dialog's root object, and of its buttons under "StorePurchase/Panel/".
    static constexpr const char* DIALOG = "StorePurchase";
    static constexpr const char* BUY_BUTTON = "Buy";
    static constexpr const char* CANCEL_BUTTON = "Cancel";
    static constexpr const char* FAIL_BUTTON = "Fail";

private:
    static inline StoreBehaviour behaviour_;  // the outside service is process-wide
};

}  // namespace sdk
