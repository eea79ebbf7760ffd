/*
 * Simulates an in-app store inside the running application, from catalogue to receipts. The
 * Purchasing entry points reach one StoreState per application, created on first use, which loads
 * saved receipts and then waits for Start to register the listener and build the products.
 * Outcomes and delays come from the StoreBehaviour that Configure reads out of the settings.
 * Answers travel through timers set by After and end in BecomeReady, Deliver or Fail, which call
 * the listener while it is alive. Receipts are the shared record: ownership checks, restores and
 * subscription info read them, and SaveReceipts keeps those that are not for consumables across
 * runs.
 */
#include "sdk/store/Purchasing.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/data/Json.h"
#include "engine/render/RenderSystem.h"
#include "sdk/settings/Settings.h"
#include "sdk/store/PurchaseDialog.h"
#include "sdk/store/StoreCalls.h"

namespace sdk {

namespace {

// Serves both directions: ToString writes these names, while the parse function and the
// "store.purchase_reason" setting read them, so renaming a text changes which settings are
// accepted. The declared size must match the entries; a larger one would leave trailing entries
// with null names for ValueOf to compare.
constexpr std::array<std::pair<PurchaseFailureReason, const char*>, 8> kFailureNames{{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};

constexpr std::array<std::pair<InitializationFailureReason, const char*>, 3> kInitNames{{
    {InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    {InitializationFailureReason::AppNotKnown, "AppNotKnown"},
}};

// A value without an entry yields the first name, so the result is never null as long as the table
// has an entry.
template <class Names, class Value>
const char* NameOf(const Names& names, Value value) {
    for (const auto& [v, text] : names)
        if (v == value) return text;
    return names[0].second;
}

// The match is exact and case-sensitive: "Ready" does not find "ready".
template <class Value, class Names>
std::optional<Value> ValueOf(const Names& names, std::string_view name) {
    for (const auto& [v, text] : names)
        if (name == text) return v;
    return std::nullopt;
}

// A setting naming one of `choices`; an unknown name is logged and keeps `fallback`.
template <class Value, size_t N>
Value ReadChoice(const Settings& settings, const char* key, const std::array<std::pair<Value, const char*>, N>& choices,
                 Value fallback) {
    // A missing key is normal and gives the fallback without a warning; a warning is kept for a
    // key that is present but names no choice.
    if (!settings.Has(key)) return fallback;
    const std::string name = settings.GetString(key, "");
    if (auto value = ValueOf<Value>(choices, name)) return *value;
    engine::Debug::LogWarning(std::string("Store stand-in: unknown ") + key + " '" + name + "'");
    return fallback;
}

// All or nothing: a price lacking one of its three fields, or holding one of the wrong type, is
// dropped whole. Each `contains` test stands before the `[]` on the same field because a const
// JSON object must not be indexed with a missing key.
std::optional<StorePrice> ReadPrice(const engine::Json& json, const std::string& what) {
    if (!json.is_object() || !json.contains("text") || !json["text"].is_string() || !json.contains("amount") ||
        !json["amount"].is_number() || !json.contains("currency") || !json["currency"].is_string()) {
        engine::Debug::LogWarning("Store stand-in: the price of " + what +
                                  " needs \"text\", \"amount\" and \"currency\"; it is left out");
        return std::nullopt;
    }
    // A failed conversion costs this one price and does not stop the rest of Configure.
    try {
        return StorePrice{json["text"].get<std::string>(), engine::Decimal::FromDouble(json["amount"].get<double>()),
                          json["currency"].get<std::string>()};
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("Store stand-in: the price of " + what + " cannot be read: " + e.what());
        return std::nullopt;
    }
}

// The store's record of one owned product, kept across runs.
struct Receipt {
    std::string transaction;
    double purchased = 0;  // unix seconds
    double expires = 0;    // unix seconds; 0 for products that do not lapse
};

// One application's store: the catalogue, the receipts and the purchase in flight.
class StoreState : public engine::EngineSystem,
                   public IStoreController,
                   public IExtensionProvider,
                   public IAppleExtensions {
public:
    // Finds the application's store or creates it. Later calls return the same object, so receipts
    // are loaded from disk once per application.
    static StoreState& Of(engine::Application& app) {
        if (StoreState* state = app.GetSystem<StoreState>()) return *state;
        StoreState& state = app.AddSystem<StoreState>();
        // Must precede LoadReceipts, which asks the application for its data directory.
        state.app_ = &app;
        state.LoadReceipts();
        return state;
    }

    // Registers the listener, builds the catalogue and schedules the answer. Store name, prices,
    // seeded receipts, the kind of answer and its delay are taken from the configuration at this
    // moment, so configuring later does not alter the products already built.
    void Start(IStoreListener& listener, const ConfigurationBuilder& builder) {
        engine::Json ids = engine::Json::array();
        for (const ConfigurationBuilder::Entry& e : builder.Products())
            ids.push_back(e.id);
        const StoreBehaviour& b = Purchasing::Configuration();
        // Recorded ahead of the check below, so a repeated call shows up in the record even though
        // it has no effect.
        StoreCalls::Call("Initialize", {{"store", b.storeName}, {"products", ids}});
        // `listener_` is not reset, so a second call is ignored even when the first one failed or
        // its listener has since gone.
        if (listener_) {
            engine::Debug::LogWarning("Store stand-in: the store was initialised already; the call is ignored");
            return;
        }
        listener_ = &listener;
        // Tracks the listener's lifetime separately from the raw pointer, because the timers set
        // below can fall due after the listener is gone.
        listenerAlive_ = engine::OwnerRef(listener.ListenerLifetime());
        for (const ConfigurationBuilder::Entry& e : builder.Products()) {
            // The first entry for an id wins; a later one with another type or other store ids is
            // dropped.
            if (WithID(e.id)) continue;  // a store lists an id once
            auto product = std::make_unique<Product>();
            product->definition.id = e.id;
            // Uses the id given for the configured store, or the general id if there is none. A
            // product "gems" with an id "gems.a" for another store alone stays "gems" here.
            auto storeId = e.storeIds.find(b.storeName);
            product->definition.storeSpecificId = storeId != e.storeIds.end() ? storeId->second : e.id;
            product->definition.type = e.type;
            // The default price applies unless the configuration has one under the product's
            // general id, not its store-specific id.
            const StorePrice* price = &b.defaultPrice;
            if (auto it = b.prices.find(e.id); it != b.prices.end()) price = &it->second;
            product->metadata = {price->text, price->amount, price->currency};
            products_.push_back(std::move(product));
        }
        // Comes after the catalogue is filled, because a seeded receipt needs the product's type
        // to know whether it expires.
        SeedReceipts();
        switch (b.init) {
            case InitAnswer::Ready:
                After(b.initDelaySeconds, [this] { BecomeReady(); });
                break;
            case InitAnswer::Fail:
                After(b.initDelaySeconds, [this] {
                    // Read again when the timer fires, so the reason and message are those
                    // configured at that time, while the delay was fixed in Start.
                    const StoreBehaviour& behaviour = Purchasing::Configuration();
                    std::optional<std::string> message;
                    if (!behaviour.initMessage.empty()) message = behaviour.initMessage;
                    StoreCalls::Callback("OnInitializeFailed",
                                         {{"reason", ToString(behaviour.initReason)},
                                          {"message", message ? engine::Json(*message) : nullptr}});
                    if (ListenerAlive()) listener_->OnInitializeFailed(behaviour.initReason, message);
                });
                break;
            // No callback ever comes and `ready_` stays false, so later purchases are refused as
            // PurchasingUnavailable.
            case InitAnswer::Never:
                break;
        }
    }

    ///@name IStoreController
    std::vector<const Product*> AllProducts() const override {
        // Products come in the order they were added. The pointers stay owned by the store.
        std::vector<const Product*> all;
        for (const auto& p : products_)
            all.push_back(p.get());
        return all;
    }
    const Product* WithID(const std::string& id) const override { return Find(id); }

    // Runs the refusals in a fixed order: store not ready or id unknown, then another purchase in
    // flight, then already owned. Past those, the purchase becomes the one in flight and its
    // outcome is scheduled. Even refusals go through After, so the listener is not called from
    // within this method.
    void InitiatePurchase(const std::string& productId) override {
        StoreCalls::Call("InitiatePurchase", {{"product", productId}});
        Product* product = Find(productId);
        if (!ready_ || !product) {
            // An unknown id still reaches the listener, as an empty product of that id.
            auto unknown = std::make_shared<Product>();
            unknown->definition.id = productId;
            unknown->definition.storeSpecificId = productId;
            // Not being ready takes precedence: an unknown id asked for before initialisation
            // reports PurchasingUnavailable.
            const auto reason =
                ready_ ? PurchaseFailureReason::ProductUnavailable : PurchaseFailureReason::PurchasingUnavailable;
            // The final false leaves `pending_` alone, because this refusal does not end a
            // purchase that may be in flight.
            After(0, [this, unknown, reason] { Fail(*unknown, reason, false); });
            return;
        }
        // One purchase at a time for the whole store, not one per product.
        if (!pending_.empty()) {
            After(0, [this, product] { Fail(*product, PurchaseFailureReason::ExistingPurchasePending, false); });
            return;
        }
        // Consumables and lapsed subscriptions do not count as owned, so both can be bought again.
        if (IsOwned(*product)) {
            After(0, [this, product] { Fail(*product, PurchaseFailureReason::DuplicateTransaction, false); });
            return;
        }
        // From here the store is busy until Deliver or Fail clears this. A new path out of this
        // method must end in one of them, or later purchases are all refused as pending.
        pending_ = productId;
        const StoreBehaviour& b = Purchasing::Configuration();
        PurchaseAnswer answer = b.purchase;
        if (answer == PurchaseAnswer::Ask) {
            engine::RenderSystem* render = engine::RenderSystem::Find();
            // Without a renderer, or with a headless one, nobody could press a button, so Ask
            // turns into Approve further down.
            if (render && !render->IsHeadless()) {
                // The raw product pointer may be kept across the wait, because products are
                // allocated separately and are not removed from the catalogue.
                PurchaseDialog::Open(*product, [this, product](PurchaseDialog::Choice choice) {
                    const StoreBehaviour& behaviour = Purchasing::Configuration();
                    switch (choice) {
                        case PurchaseDialog::Choice::Buy:
                            // Buy waits for the configured purchase delay after the press, whereas
                            // Cancel and Fail are queued with none.
                            After(behaviour.purchaseDelaySeconds, [this, product] { Deliver(*product, true); });
                            break;
                        case PurchaseDialog::Choice::Cancel:
                            After(0, [this, product] { Fail(*product, PurchaseFailureReason::UserCancelled); });
                            break;
                        case PurchaseDialog::Choice::Fail:
                            After(0, [this, product] { Fail(*product, Purchasing::Configuration().purchaseReason); });
                            break;
                    }
                });
                return;
            }
            answer = PurchaseAnswer::Approve;
        }
        const double delay = b.purchaseDelaySeconds;
        switch (answer) {
            case PurchaseAnswer::Cancel:
                After(delay, [this, product] { Fail(*product, PurchaseFailureReason::UserCancelled); });
                break;
            case PurchaseAnswer::Fail:
                After(delay, [this, product] { Fail(*product, Purchasing::Configuration().purchaseReason); });
                break;
            // Approve lands here, as does Ask after it was turned into Approve above.
            default:
                After(delay, [this, product] { Deliver(*product, true); });
                break;
        }
    }

    ///@name IExtensionProvider, IAppleExtensions
    IAppleExtensions& GetAppleExtensions() override { return *this; }

    // Redelivers owned products after the restore delay and then reports the result. The outcome
    // is decided when the timer fires, from the configuration and receipts of that time.
    void RestoreTransactions(std::function<void(bool, const std::string&)> callback) override {
        StoreCalls::Call("RestoreTransactions");
        const StoreBehaviour& b = Purchasing::Configuration();
        After(b.restoreDelaySeconds, [this, callback = std::move(callback)] {
            const StoreBehaviour& behaviour = Purchasing::Configuration();
            bool ok = behaviour.restore == RestoreAnswer::Ok;
            std::string error = ok ? "" : behaviour.restoreError;
            // Replaces a configured success alone; a configured failure keeps its own error text
            // whichever store is set.
            if (ok && behaviour.storeName != StoreNames::AppleAppStore) {
                ok = false;
                error = "Restoring transactions is only offered by the App Store.";
            }
            if (ok && ready_)
                for (const auto& product : products_)
                    if (product->definition.type != ProductType::Consumable && IsOwned(*product))
                        Deliver(*product, false);
            StoreCalls::Callback("RestoreTransactions", {{"success", ok}, {"error", error}});
            // The callback is dropped once the listener is gone, even though the outcome has been
            // recorded.
            if (callback && ListenerAlive()) callback(ok, error);
        });
    }

    ///@name Subscriptions
    SubscriptionInfo InfoOf(const Product& product) const {
        auto it = receipts_.find(product.definition.storeSpecificId);
        if (product.definition.type != ProductType::Subscription || it == receipts_.end())
            throw engine::InvalidOperationError("No subscription receipt for " + product.definition.id + ".");
        return SubscriptionInfo(Now() < it->second.expires, it->second.expires);
    }

private:
    // The pointer is tested as well because there is no listener before Start.
    bool ListenerAlive() const { return listener_ && listenerAlive_.IsAlive(); }

    // Looks up the general product id, not the store-specific one, and gives null when no product
    // has it.
    Product* Find(const std::string& id) const {
        for (const auto& p : products_)
            if (p->definition.id == id) return p.get();
        return nullptr;
    }

    // Unix time, because purchase and expiry times are saved and compared again in later runs.
    // Timers use the clock's other reading, see After.
    double Now() const { return app_->GetClock().UnixNow(); }

    // A negative delay from the settings counts as 0, so a timer is not set in the past.
    void After(double seconds, std::function<void()> onDue) {
        app_->AddTimer(app_->GetClock().Now() + std::max(0.0, seconds), std::move(onDue), nullptr);
    }

    // Decides whether a purchase is a duplicate and whether a restore delivers the product. A
    // non-consumable is owned once it has a receipt; a subscription also needs an expiry still
    // ahead, so a receipt with expiry 0 reads as lapsed.
    bool IsOwned(const Product& product) const {
        if (product.definition.type == ProductType::Consumable) return false;
        auto it = receipts_.find(product.definition.storeSpecificId);
        if (it == receipts_.end()) return false;
        return product.definition.type != ProductType::Subscription || Now() < it->second.expires;
    }

    void BecomeReady() {
        // Set before the receipts are applied, since ApplyReceipt reports no receipt while the
        // store is not ready. Both steps precede OnInitialized, so the listener already sees what
        // the player owns.
        ready_ = true;
        for (const auto& product : products_)
            ApplyReceipt(*product);
        StoreCalls::Callback("OnInitialized", {{"products", products_.size()}});
        if (ListenerAlive()) listener_->OnInitialized(*this, *this);
    }

    // A purchase approved now (`bought`) or an owned product redelivered by a restore.
    void Deliver(Product& product, bool bought) {
        if (bought) {
            // Cleared before the listener is called, so ProcessPurchase may itself start the next
            // purchase.
            pending_.clear();
            Receipt receipt{NewTransaction(), Now(), 0};
            if (product.definition.type == ProductType::Subscription)
                receipt.expires = Now() + Purchasing::Configuration().subscriptionPeriodSeconds;
            // Replaces an earlier receipt, such as a lapsed subscription's; the new period runs
            // from now and not from the old expiry.
            receipts_[product.definition.storeSpecificId] = receipt;
            if (product.definition.type != ProductType::Consumable) SaveReceipts();
            // Needed before the lines below, which pass on the product's transaction id and
            // receipt.
            ApplyReceipt(product);
        }
        StoreCalls::Callback("ProcessPurchase", {{"product", product.definition.id},
                                                 {"store_id", product.definition.storeSpecificId},
                                                 {"transaction", product.transactionID},
                                                 {"restored", !bought}});
        // With the listener gone the answer stays Pending, so a consumable keeps its receipt
        // instead of being used up unseen.
        PurchaseProcessingResult result = PurchaseProcessingResult::Pending;
        if (ListenerAlive()) result = listener_->ProcessPurchase(PurchaseEventArgs{product});
        const bool complete = result == PurchaseProcessingResult::Complete;
        StoreCalls::Call(complete ? "ConfirmPendingPurchase" : "LeavePending", {{"product", product.definition.id}});
        // A completed consumable is used up; an open one keeps its receipt for this run.
        if (complete && product.definition.type == ProductType::Consumable) {
            receipts_.erase(product.definition.storeSpecificId);
            ApplyReceipt(product);
        }
    }

    // `endsPurchase`: the failure is the outcome of the purchase in flight (not a refused second one).
    void Fail(const Product& product, PurchaseFailureReason reason, bool endsPurchase = true) {
        if (endsPurchase) pending_.clear();
        StoreCalls::Callback("OnPurchaseFailed", {{"product", product.definition.id}, {"reason", ToString(reason)}});
        if (!ListenerAlive()) return;
        listener_->OnPurchaseFailed(product, reason);
        // Checked again because the first callback may have ended the listener's life.
        if (!ListenerAlive()) return;
        listener_->OnPurchaseFailed(product, PurchaseFailureDescription{product.definition.id, reason, ""});
    }

    // Rewrites the product's receipt fields from the stored record; call it after changing a
    // receipt or `ready_`. A lapsed subscription still shows a receipt here, since expiry is
    // judged by IsOwned and InfoOf.
    void ApplyReceipt(Product& product) const {
        auto it = receipts_.find(product.definition.storeSpecificId);
        product.hasReceipt = ready_ && it != receipts_.end();
        if (!product.hasReceipt) {
            product.receipt.clear();
            product.transactionID.clear();
            return;
        }
        const Receipt& r = it->second;
        product.transactionID = r.transaction;
        // The purchase time goes out in whole milliseconds: 1700000000.5 seconds becomes
        // 1700000000500.
        const engine::Json data = {{"orderId", r.transaction},
                                   {"productId", product.definition.storeSpecificId},
                                   {"purchaseTime", int64_t(std::llround(r.purchased * 1000))},
                                   {"purchaseState", 0}};
        const std::string json = engine::DumpJson(data);
        // A stand-in's mark, not a real signature: nothing checks it.
        const std::string signature = "standin:" + std::to_string(std::hash<std::string>{}(json));
        // The inner data is embedded as text, not as an object, so a reader parses the receipt
        // first and then parses Payload's "json" again.
        product.receipt = engine::DumpJson(engine::Json{{"Store", Purchasing::Configuration().storeName},
                                                        {"TransactionID", r.transaction},
                                                        {"Payload", {{"json", json}, {"signature", signature}}}});
    }

    // The counter restarts with each run, and the time in whole seconds tells runs apart. The
    // third transaction of a run, made at 1700000000.9, is "standin.1700000000.3".
    std::string NewTransaction() {
        return "standin." + std::to_string(int64_t(Now())) + "." + std::to_string(++transactions_);
    }

    // Adds the receipts named in the configuration, by store-specific id. An id without a product
    // gets a receipt too, with no expiry.
    void SeedReceipts() {
        bool added = false;
        for (const std::string& storeId : Purchasing::Configuration().receipts) {
            // An existing receipt wins and keeps its transaction and expiry, so seeding does not
            // renew a lapsed subscription. This also absorbs ids listed twice.
            if (receipts_.count(storeId)) continue;
            Receipt receipt{NewTransaction(), Now(), 0};
            for (const auto& p : products_)
                if (p->definition.storeSpecificId == storeId && p->definition.type == ProductType::Subscription)
                    receipt.expires = Now() + Purchasing::Configuration().subscriptionPeriodSeconds;
            receipts_[storeId] = receipt;
            added = true;
        }
        // Seeded receipts are saved like bought ones, so taking an id out of the settings later
        // does not take the receipt away.
        if (added) SaveReceipts();
    }

    void LoadReceipts() {
        if (app_->GetDataDir().empty()) return;
        // Set before the file is known to exist, so that SaveReceipts can create it. Without a
        // data directory it stays empty, which turns saving off.
        file_ = (app_->GetDataDir() / Purchasing::RECEIPTS_FILE).string();
        std::ifstream in(file_, std::ios::binary);
        // No file yet is the normal first run and is not logged.
        if (!in) return;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<engine::Json> saved = engine::TryParseJson(text);
        if (!saved || !saved->is_object() || !saved->contains("receipts") || !(*saved)["receipts"].is_object()) {
            // Kept aside rather than overwritten: the receipts are the player's purchases.
            const std::string aside = file_ + ".unreadable";
            std::error_code error;
            std::filesystem::rename(file_, aside, error);
            engine::Debug::LogError("Store stand-in: " + file_ + " cannot be read; it is kept as " + aside);
            return;
        }
        for (const auto& [storeId, r] : (*saved)["receipts"].items()) {
            if (!r.is_object()) continue;
            Receipt receipt;
            receipt.transaction = r.value("transaction", std::string());
            receipt.purchased =
                r.contains("purchased") && r["purchased"].is_number() ? r["purchased"].get<double>() : 0;
            // A missing or non-numeric expiry reads as 0. That matches SaveReceipts, which leaves
            // out an expiry of 0, and makes a subscription without one read as lapsed.
            receipt.expires = r.contains("expires") && r["expires"].is_number() ? r["expires"].get<double>() : 0;
            receipts_[storeId] = receipt;
        }
    }

    // Writes the full set of receipts to a temporary file and then renames it over the real one,
    // so a write that fails partway leaves the previous file in place.
    void SaveReceipts() const {
        if (file_.empty()) return;
        engine::Json receipts = engine::Json::object();
        for (const auto& [storeId, r] : receipts_) {
            // A consumable's receipt lives only until it is completed.
            bool consumable = false;
            // The type is known through the catalogue alone; a receipt whose id matches no current
            // product is kept.
            for (const auto& p : products_)
                if (p->definition.storeSpecificId == storeId && p->definition.type == ProductType::Consumable)
                    consumable = true;
            if (consumable) continue;
            engine::Json entry = {{"transaction", r.transaction}, {"purchased", r.purchased}};
            if (r.expires > 0) entry["expires"] = r.expires;
            receipts[storeId] = entry;
        }
        const std::string temporary = file_ + ".tmp";
        {
            // The enclosing block closes the stream before the rename, so buffered text is in the
            // file by the time it takes the final name.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << engine::DumpJson(engine::Json{{"receipts", receipts}}) << "\n";
            if (!out) {
                engine::Debug::LogError("Store stand-in: cannot write " + temporary);
                return;
            }
        }
        std::error_code error;
        std::filesystem::rename(temporary, file_, error);
        // A failed rename is logged and play goes on; the receipts in memory still hold for this
        // run.
        if (error) engine::Debug::LogError("Store stand-in: cannot write " + file_ + ": " + error.message());
    }

    engine::Application* app_ = nullptr;
    IStoreListener* listener_ = nullptr;
    engine::OwnerRef listenerAlive_;
    bool ready_ = false;
    // Held by pointer so that addresses given to the listener, the dialog and the timers stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<Product>> products_;
    std::map<std::string, Receipt> receipts_;  // by store-specific id
    std::string pending_;                      // the product id of the purchase in flight
    std::string file_;                         // empty without a data directory: nothing is kept
    int transactions_ = 0;
};

}  // namespace

const char* ToString(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "Consumable";
        case ProductType::NonConsumable:
            return "NonConsumable";
        case ProductType::Subscription:
            return "Subscription";
    }
    // Reached for a value outside the enumeration. With no default case in the switch, compilers
    // can warn when a new type is left out.
    return "Consumable";
}

const char* ToString(PurchaseFailureReason reason) {
    return NameOf(kFailureNames, reason);
}

const char* ToString(InitializationFailureReason reason) {
    return NameOf(kInitNames, reason);
}

// The inverse of ToString for the same table; unlike ToString it has no fallback and gives no
// value for an unknown name.
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name) {
    return ValueOf<PurchaseFailureReason>(kFailureNames, name);
}

std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view name) {
    return ValueOf<InitializationFailureReason>(kInitNames, name);
}

// Duplicates are accepted here and dropped by Start. Returns the builder so that calls can be
// chained.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type, StoreSpecificIds storeIds) {
    products_.push_back({std::move(id), type, std::move(storeIds)});
    return *this;
}

// Takes its answer from the stored receipt at the time of the call, and throws as InfoOf does when
// there is none.
SubscriptionInfo SubscriptionManager::GetSubscriptionInfo() const {
    return StoreState::Of(engine::Application::Require()).InfoOf(product_);
}

void Purchasing::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
    StoreState::Of(engine::Application::Require()).Start(listener, builder);
}

// Builds a complete StoreBehaviour from its defaults and the settings, so a second call replaces
// the earlier configuration and does not add to it. Each read passes the field's current value as
// the default, which keeps it for a missing key. Call it before Initialize if the store name,
// prices or seeded receipts matter, because Start copies them.
void Purchasing::Configure(const Settings& settings) {
    StoreBehaviour b;
    b.storeName = settings.GetString("store.store_name", b.storeName);
    if (b.storeName != StoreNames::GooglePlay && b.storeName != StoreNames::AppleAppStore &&
        b.storeName != StoreNames::AmazonApps) {
        engine::Debug::LogWarning("Store stand-in: unknown store.store_name '" + b.storeName + "'");
        // The name picks the store-specific ids and decides whether restoring is offered, so an
        // unknown one falls back to Google Play and is not carried on.
        b.storeName = StoreNames::GooglePlay;
    }
    static constexpr std::array<std::pair<InitAnswer, const char*>, 3> kInit{
        {{InitAnswer::Ready, "ready"}, {InitAnswer::Fail, "fail"}, {InitAnswer::Never, "never"}}};
    static constexpr std::array<std::pair<PurchaseAnswer, const char*>, 4> kPurchase{
        {{PurchaseAnswer::Ask, "ask"},
         {PurchaseAnswer::Approve, "approve"},
         {PurchaseAnswer::Cancel, "cancel"},
         {PurchaseAnswer::Fail, "fail"}}};
    static constexpr std::array<std::pair<RestoreAnswer, const char*>, 2> kRestore{
        {{RestoreAnswer::Ok, "ok"}, {RestoreAnswer::Fail, "fail"}}};
    b.init = ReadChoice(settings, "store.init", kInit, b.init);
    b.initDelaySeconds = settings.GetDouble("store.init_delay_s", b.initDelaySeconds);
    b.initReason = ReadChoice(settings, "store.init_reason", kInitNames, b.initReason);
    b.initMessage = settings.GetString("store.init_message", b.initMessage);
    if (settings.Has("store.prices")) {
        // Direct indexing relies on the Has check above: a const JSON object must not be indexed
        // with a missing key.
        const engine::Json& prices = settings.Root()["store"]["prices"];
        if (prices.is_object()) {
            // Keys are general product ids. A price that cannot be read is skipped, and its
            // product then gets the default price in Start.
            for (const auto& [id, json] : prices.items())
                if (auto price = ReadPrice(json, id)) b.prices[id] = *price;
        } else {
            engine::Debug::LogWarning("Store stand-in: store.prices is not an object");
        }
    }
    if (settings.Has("store.default_price"))
        if (auto price = ReadPrice(settings.Root()["store"]["default_price"], "default_price")) b.defaultPrice = *price;
    b.purchase = ReadChoice(settings, "store.purchase", kPurchase, b.purchase);
    b.purchaseDelaySeconds = settings.GetDouble("store.purchase_delay_s", b.purchaseDelaySeconds);
    b.purchaseReason = ReadChoice(settings, "store.purchase_reason", kFailureNames, b.purchaseReason);
    if (settings.Has("store.receipts")) {
        const engine::Json& receipts = settings.Root()["store"]["receipts"];
        if (receipts.is_array()) {
            // These are store-specific ids, unlike the keys of the prices. Entries that are not
            // text are skipped without a log line.
            for (const engine::Json& id : receipts)
                if (id.is_string()) b.receipts.push_back(id.get<std::string>());
        } else {
            engine::Debug::LogWarning("Store stand-in: store.receipts is not a list of store ids");
        }
    }
    b.subscriptionPeriodSeconds = settings.GetDouble("store.subscription_period_s", b.subscriptionPeriodSeconds);
    b.restore = ReadChoice(settings, "store.restore", kRestore, b.restore);
    b.restoreDelaySeconds = settings.GetDouble("store.restore_delay_s", b.restoreDelaySeconds);
    b.restoreError = settings.GetString("store.restore_error", b.restoreError);
    // Handed over in one piece at the end, so a half-read configuration is never in effect.
    Configure(std::move(b));
}

}  // namespace sdk
