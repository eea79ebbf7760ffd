#pragma once
// The adapter to the platform's in-app purchasing service and its store listener. Initialize declares the
// product catalogue (the fixed products, the in-app skins, the paid modes, the no-ads product with its App Store
// id) and starts the store; the store's answers arrive later on the main thread. Every completed purchase goes to
// the facade and is answered Complete, so none is left pending.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/store/Purchasing.h"

namespace game {

class GameModeDataStore;
class MobileIAPService;
class SkinManager;

class IAPProvider : public sdk::IStoreListener {
public:
    /// The no-ads product and its id on the App Store.
    static constexpr const char* NO_ADS = "no_ads";
    static constexpr const char* APPLE_NO_ADS = "remove_ads";

    /// Not connected until Initialize.
    IAPProvider() = default;

    /// Raised with the product id and the reason's name when a purchase fails.
    engine::Event<const std::string&, const std::string&> PurchaseFailed;
    /// Raised when the store has initialised.
    engine::Event<> Initialized;

    /// Keeps the services, declares the product catalogue and starts the store's initialisation.
    void Initialize(MobileIAPService& iapService, SkinManager& skinManager, GameModeDataStore& gameModeDataStore);
    /// True once the store controller and its extensions are known.
    bool IsInitialized() const { return _controller && _extensions; }

    /// The store's products by catalogue id (empty until the store is ready).
    std::unordered_map<std::string, const sdk::Product*> Products;

    /// The store controller and its extensions (null until the store is ready).
    sdk::IStoreController* Controller() const { return _controller; }
    sdk::IExtensionProvider* Extensions() const { return _extensions; }
    /// True when the product already held a receipt when the store became ready (or was bought earlier in this
    /// run): its delivery is a restore. Logs the answer.
    bool IsRestoredPurchase(const sdk::Product& product) const;

    ///@name The store's callbacks
    void OnInitialized(sdk::IStoreController& controller, sdk::IExtensionProvider& extensions) override;
    void OnInitializeFailed(sdk::InitializationFailureReason reason,
                            const std::optional<std::string>& message) override;
    sdk::PurchaseProcessingResult ProcessPurchase(const sdk::PurchaseEventArgs& purchaseEvent) override;
    void OnPurchaseFailed(const sdk::Product& product, const sdk::PurchaseFailureDescription& failure) override;
    /// The older failure callback: the detailed one reports the failure.
    void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) override;

private:
    sdk::IStoreController* _controller = nullptr;
    sdk::IExtensionProvider* _extensions = nullptr;
    MobileIAPService* _iapService = nullptr;
    SkinManager* _skinManager = nullptr;
    GameModeDataStore* _gameModeDataStore = nullptr;
    std::vector<std::string> _ownedSKUs;
};

}  // namespace game
