/*
 * Connects the game to the purchasing SDK: it collects the catalogue, starts the SDK with itself
 * as listener and passes the SDK's callbacks on. Initialize must come first, since it sets the
 * service that ProcessPurchase reports to. OnInitialized then fills Products and the list of owned
 * store ids, and ProcessPurchase extends that list. IsRestoredPurchase reads it to tell a repeated
 * delivery from a new payment.
 */
#include "monetization/iap/IAPProvider.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "modes/unlocking/GameModeConfig.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "monetization/iap/MobileIAPService.h"
#include "skins/store/ISkin.h"
#include "skins/store/SkinManager.h"

namespace game {

namespace {

struct FixedProduct {
    const char* id;
    sdk::ProductType type;
};

// Products that come from neither a skin nor a game mode. NO_ADS is added separately in Initialize
// because its id differs between stores.
constexpr FixedProduct kFixedProducts[] = {
    {"bonus_rocket_24_hours", sdk::ProductType::Consumable},
    {"bonus_ghost_24_hours", sdk::ProductType::Consumable},
    {"bonus_coil_24_hours", sdk::ProductType::Consumable},
    {"skip_5", sdk::ProductType::Consumable},
    {"world_pass", sdk::ProductType::NonConsumable},
    {"pack_1", sdk::ProductType::NonConsumable},
    {"magic_pack", sdk::ProductType::NonConsumable},
    {"magic_pack_without_no_ads", sdk::ProductType::NonConsumable},
    {"chicken_rider_pack", sdk::ProductType::NonConsumable},
    {"brainrot_pack", sdk::ProductType::NonConsumable},
    {"vehicle_pack", sdk::ProductType::NonConsumable},
    {"christmas_pack", sdk::ProductType::NonConsumable},
    {"fire_horse_no_ads", sdk::ProductType::NonConsumable},
    {"vip_club", sdk::ProductType::Subscription},
};

}  // namespace

// Keeps the addresses of all three arguments, so they must outlive their use here. They are stored
// before the SDK starts, because its callbacks already depend on them.
void IAPProvider::Initialize(MobileIAPService& iapService, SkinManager& skinManager,
                             GameModeDataStore& gameModeDataStore) {
    _iapService = &iapService;
    _skinManager = &skinManager;
    _gameModeDataStore = &gameModeDataStore;
    Products.clear();

    sdk::ConfigurationBuilder builder = sdk::ConfigurationBuilder::Instance();
    for (const FixedProduct& product : kFixedProducts)
        builder.AddProduct(product.id, product.type);
    // Two purchase types across two stores make four queries; every skin found is sold as a
    // non-consumable under its own product id.
    for (PurchaseType type : {PurchaseType::InApp, PurchaseType::InAppPack})
        for (SkinStore* store : {&skinManager.BikeStore, &skinManager.PlayerStore})
            for (ISkin* skin : store->GetAllSkinsByPurchaseType(type))
                builder.AddProduct(skin->ProductId(), sdk::ProductType::NonConsumable);
    for (const GameModeConfig* mode : gameModeDataStore.GetAllPaidModes())
        builder.AddProduct(mode->productId, sdk::ProductType::NonConsumable);
    // The game uses NO_ADS everywhere, while Apple's store knows the product as APPLE_NO_ADS. This
    // is why definition.id and storeSpecificId must not be mixed up below.
    builder.AddProduct(NO_ADS, sdk::ProductType::NonConsumable,
                       {{sdk::StoreNames::GooglePlay, NO_ADS},
                        {sdk::StoreNames::AmazonApps, NO_ADS},
                        {sdk::StoreNames::AppleAppStore, APPLE_NO_ADS}});
    sdk::Purchasing::Initialize(*this, builder);
}

void IAPProvider::OnInitialized(sdk::IStoreController& controller, sdk::IExtensionProvider& extensions) {
    // Rebuilt from receipts, so products owned at startup are recognised as restores when they are
    // delivered again.
    _ownedSKUs.clear();
    for (const sdk::Product* product : controller.AllProducts())
        if (product->hasReceipt) _ownedSKUs.push_back(product->definition.storeSpecificId);
    _controller = &controller;
    _extensions = &extensions;
    // Keyed by the game's id, unlike _ownedSKUs, which holds store ids: on Apple's store the
    // no-ads product is under NO_ADS here and APPLE_NO_ADS there. The map keeps the controller's
    // own pointers, not copies.
    for (const sdk::Product* product : controller.AllProducts())
        Products[product->definition.id] = product;
    // Comes after the controller and Products are set, so listeners can look products up straight
    // away.
    Initialized.Invoke();
    engine::Debug::Log("In-app purchasing initialized successfully");
}

// Only logs: Initialized is not raised, and the controller and Products stay as they were.
void IAPProvider::OnInitializeFailed(sdk::InitializationFailureReason reason,
                                     const std::optional<std::string>& message) {
    std::string line = std::string("In-app purchasing failed to initialize. Reason: ") + sdk::ToString(reason);
    if (message) line += ". More details: " + *message;
    engine::Debug::LogWarning(line);
}

// Compares store ids, the form in which _ownedSKUs is filled.
bool IAPProvider::IsRestoredPurchase(const sdk::Product& product) const {
    const std::string& sku = product.definition.storeSpecificId;
    const bool restored = std::find(_ownedSKUs.begin(), _ownedSKUs.end(), sku) != _ownedSKUs.end();
    engine::Debug::Log(engine::Format("Restored purchase: {0} {1}", sku, restored));
    return restored;
}

sdk::PurchaseProcessingResult IAPProvider::ProcessPurchase(const sdk::PurchaseEventArgs& purchaseEvent) {
    const sdk::Product& product = purchaseEvent.purchasedProduct;
    engine::Debug::Log("ProcessPurchase success: " + product.definition.id);
    // Must run before the id is recorded below; otherwise a first purchase would already look
    // restored to an IsRestoredPurchase check made during this call. For "world_pass" that check
    // gives false on the first delivery and true on the next.
    if (_iapService) _iapService->PurchaseProcess(product);
    // Once paid for, a non-consumable delivered again in this run (a restore) is not a new payment.
    const std::string& sku = product.definition.storeSpecificId;
    // Consumables are left out because each purchase of "skip_5" is a payment of its own. The
    // search also keeps an id from being listed twice.
    if (product.definition.type == sdk::ProductType::NonConsumable &&
        std::find(_ownedSKUs.begin(), _ownedSKUs.end(), sku) == _ownedSKUs.end())
        _ownedSKUs.push_back(sku);
    // Tells the SDK that the purchase has been handled and need not be delivered again as pending.
    return sdk::PurchaseProcessingResult::Complete;
}

void IAPProvider::OnPurchaseFailed(const sdk::Product& product, const sdk::PurchaseFailureDescription& failure) {
    const std::string reason = sdk::ToString(failure.reason);
    engine::Debug::Log(
        engine::Format("Product {0} purchase failded, PurchaseFailureReason {1}", product.definition.id, reason));
    PurchaseFailed.Invoke(product.definition.id, reason);
}

// Left empty because the overload with the detailed description does the reporting; raising
// PurchaseFailed here too could announce one failure twice.
void IAPProvider::OnPurchaseFailed(const sdk::Product& /*product*/, sdk::PurchaseFailureReason /*reason*/) {}

}  // namespace game
