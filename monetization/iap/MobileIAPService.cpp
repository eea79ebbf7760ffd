/*
 * Answers ownership, type and price questions from the product map that the adapter fills when the
 * store comes up, and passes purchases on in both directions. Initialize connects the adapter's
 * events to this service's own before it starts the adapter. A request to buy leaves through the
 * store controller; its outcome comes back later, either as a call to PurchaseProcess or as a
 * forwarded failure. Ownership is decided by IsBought and CheckDependencies calling each other,
 * with one shared list of ids that ends loops.
 */
#include "monetization/iap/MobileIAPService.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/StringFormat.h"
#include "engine/data/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "monetization/iap/IAPDependencies.h"
#include "monetization/iap/IAPProvider.h"
#include "monetization/iap/PurchaseProcessingService.h"
#include "sdk/analytics/ByteBrew.h"
#include "telemetry/analytics/Analytics.h"

namespace game {

namespace {

constexpr const char* kPriceEmptyId = "MobileIAPService.GetPrice was called with an empty product id.";
constexpr const char* kDiscountEmptyId = "MobileIAPService.GetDiscountedPrice was called with an empty product id.";

// The purchase data and signature that the receipt carries (empty when it carries none).
std::pair<std::string, std::string> ReceiptPayload(const std::string& receipt) {
    // Text that is not JSON, or has no Payload, gives two empty strings, so the sale is still
    // reported, only without its purchase data.
    const std::optional<engine::Json> json = engine::TryParseJson(receipt);
    if (!json || !json->is_object() || !json->contains("Payload")) return {};
    const engine::Json& payload = (*json)["Payload"];
    if (!payload.is_object()) return {};
    // Each field is checked on its own: a missing key or a value that is not text becomes an empty
    // string and leaves the other field intact.
    const auto text = [&](const char* key) {
        return payload.contains(key) && payload[key].is_string() ? payload[key].get<std::string>() : std::string();
    };
    return {text("json"), text("signature")};
}

}  // namespace

MobileIAPService::MobileIAPService(std::unique_ptr<IAPProvider> iapProvider,
                                   PurchaseProcessingService& purchaseProcessing, SkinManager& skinManager,
                                   GameModeDataStore& gameModeDataStore)
    : _iapProvider(std::move(iapProvider)),
      _purchaseProcessing(purchaseProcessing),
      _skinManager(skinManager),
      _gameModeDataStore(gameModeDataStore) {
    // A null table is accepted from here on: CheckDependencies and HasDependency test for it and
    // answer false, which leaves ownership to saved flags and receipts.
    _iAPDependencies = engine::Resources::Load<IAPDependencies>(DEPENDECIES_PATH);
    if (!_iAPDependencies)
        engine::Debug::LogError(std::string("The product dependency table ") + DEPENDECIES_PATH +
                                " is missing; no product includes another.");
}

// Defined here because the header only declares IAPProvider, and unique_ptr needs the complete
// type to delete it.
MobileIAPService::~MobileIAPService() = default;

void MobileIAPService::Initialize() {
    // The handlers capture this, which is sound because the adapter holding them is owned by this
    // object. They go in before the adapter starts, so no early answer is missed.
    _iapProvider->Initialized.Add([this] {
        if (_readyRaised) return;
        // Set before the event is raised, so a second Initialized arriving from inside a listener
        // is ignored too.
        _readyRaised = true;
        OnReady.Invoke();
    });
    _iapProvider->PurchaseFailed.Add([this](const std::string& productId, const std::string& reason) {
        OnPurchaseFailed.Invoke(productId, reason);
    });
    _iapProvider->Initialize(*this, _skinManager, _gameModeDataStore);
    onInitialized.Invoke();
}

bool MobileIAPService::IsReady() const {
    return _iapProvider->IsInitialized();
}

void MobileIAPService::StartPurchase(const std::string& productId) {
    // Without this check the next line would call through a null controller.
    if (!IsReady()) throw engine::InvalidOperationError("The store is not ready; cannot buy " + productId + ".");
    _iapProvider->Controller()->InitiatePurchase(productId);
}

IAPProductType MobileIAPService::ProductType(const std::string& productId) const {
    // The map is empty until the store is ready, so until then even a declared non-consumable or
    // subscription is answered as Consumable.
    auto it = _iapProvider->Products.find(productId);
    if (it == _iapProvider->Products.end()) return IAPProductType::Consumable;
    switch (it->second->definition.type) {
        case sdk::ProductType::NonConsumable:
            return IAPProductType::NonConsumable;
        case sdk::ProductType::Subscription:
            return IAPProductType::Subscription;
        case sdk::ProductType::Consumable:
            break;
    }
    return IAPProductType::Consumable;
}

bool MobileIAPService::ProductIsBought(const std::string& productId) const {
    // Each question starts with an empty path, so ids from an earlier one cannot look like a loop.
    std::vector<std::string> visiting;
    return IsBought(productId, visiting);
}

bool MobileIAPService::IsBought(const std::string& productId, std::vector<std::string>& visiting) const {
    // The catalogue is not consulted here, so an unknown id answers false instead of throwing. A
    // saved value other than 1 does not count as owned.
    if (!IsReady()) return CheckDependencies(productId, visiting) || engine::PlayerPrefs::GetInt(productId, 0) == 1;
    auto it = _iapProvider->Products.find(productId);
    // This also applies to ids reached through the dependency table: an including product outside
    // the catalogue makes the whole question throw.
    if (it == _iapProvider->Products.end())
        throw engine::KeyNotFoundError("The given key '" + productId + "' was not present in the dictionary.");
    const sdk::Product& product = *it->second;
    switch (product.definition.type) {
        // Returns before the table and the receipt are looked at, so no pack can make a consumable
        // owned.
        case sdk::ProductType::Consumable:
            return false;
        case sdk::ProductType::Subscription:
            // The receipt is tested first, so the subscription details are read only for a product
            // that has one. Inclusion in another product is not considered.
            return product.hasReceipt && sdk::SubscriptionManager(product).GetSubscriptionInfo().IsSubscribed();
        case sdk::ProductType::NonConsumable:
            break;
    }
    // The table is walked even when the product has its own receipt, so a loop is still logged.
    return CheckDependencies(productId, visiting) || product.hasReceipt;
}

bool MobileIAPService::CheckDependencies(const std::string& productId, std::vector<std::string>& visiting) const {
    if (!_iAPDependencies) return false;
    const std::vector<std::string>* including = _iAPDependencies->productDependencies.Find(productId);
    if (!including) return false;
    if (std::find(visiting.begin(), visiting.end(), productId) != visiting.end()) {
        engine::Debug::LogError("The product dependency table loops through " + productId + "; the loop is ignored.");
        return false;
    }
    // The list holds just the path from the first id to this one. Popping it afterwards lets two
    // branches reach the same product, as when A lists B and C and both list D, without that being
    // taken for a loop.
    visiting.push_back(productId);
    bool bought = false;
    for (const std::string& id : *including)
        if (IsBought(id, visiting)) {
            bought = true;
            break;
        }
    visiting.pop_back();
    return bought;
}

bool MobileIAPService::HasDependency(const std::string& targetProductId, const std::string& sourceProductId) const {
    if (!_iAPDependencies) return false;
    const std::vector<std::string>* including = _iAPDependencies->productDependencies.Find(targetProductId);
    return including && std::find(including->begin(), including->end(), sourceProductId) != including->end();
}

// Each caller passes its own text for an empty id, so the log names the method that was misused.
// Before the store is ready, known ids also end in the "no product" error.
const sdk::Product* MobileIAPService::FindProduct(const std::string& productId, const char* emptyIdError) const {
    if (productId.empty()) {
        engine::Debug::LogError(emptyIdError);
        return nullptr;
    }
    auto it = _iapProvider->Products.find(productId);
    if (it == _iapProvider->Products.end()) {
        engine::Debug::LogError("There is no product with id: " + productId);
        return nullptr;
    }
    return it->second;
}

std::string MobileIAPService::GetPrice(const std::string& productId) const {
    const sdk::Product* product = FindProduct(productId, kPriceEmptyId);
    return product ? product->metadata.localizedPriceString : std::string();
}

std::string MobileIAPService::GetDiscountedPrice(const std::string& productId, float multiplier) const {
    const sdk::Product* product = FindProduct(productId, kDiscountEmptyId);
    if (!product) return {};
    // Decimal keeps a halfway result exact: 0.99 times 1.5 is 1.485, which a binary fraction
    // cannot hold, and rounding is left to the formatting below.
    const engine::Decimal value = product->metadata.localizedPrice * engine::Decimal::FromFloat(multiplier);
    const std::string& currency = product->metadata.isoCurrencyCode;
    if (const engine::CultureInfo* culture = engine::Cultures::FindByCurrency(_cultures, currency))
        return culture->FormatCurrency(value);
    return engine::Format("{0:N2} {1}", value, currency);
}

void MobileIAPService::RestorePurchases() {
    sdk::IExtensionProvider* extensions = _iapProvider->Extensions();
    if (!extensions) {
        engine::Debug::LogError("Restore Failed with error: the store is not ready.");
        return;
    }
    // The callback captures nothing, so it does not depend on this service still existing. It
    // reports only the overall result; restored products arrive through PurchaseProcess.
    extensions->GetAppleExtensions().RestoreTransactions([](bool success, const std::string& error) {
        if (success)
            engine::Debug::Log("Restore Successful");
        else
            engine::Debug::LogError("Restore Failed with error: " + error);
    });
}

void MobileIAPService::PurchaseProcess(const sdk::Product& product) {
    const std::string& productId = product.definition.id;
    engine::Debug::Log("Purchase Process " + productId);
    // A restore skips both analytics reports, so money already counted is not counted again, but
    // the grant and the announcement below still happen.
    if (!_iapProvider->IsRestoredPurchase(product)) {
        Analytics::EventWithParams(Analytics::PAYMENT_SUCCEED, {{Analytics::INAAP_ID, productId}});
        const auto [purchaseData, signature] = ReceiptPayload(product.receipt);
        sdk::ByteBrew::TrackGoogleInAppPurchaseEvent("Google Play Store", product.metadata.isoCurrencyCode,
                                                     float(product.metadata.localizedPrice.ToDouble()), productId,
                                                     "inapp", purchaseData, signature);
    }
    _purchaseProcessing.GiveValue(productId);
    OnPurchaseProcess.Invoke(productId);
}

}  // namespace game
