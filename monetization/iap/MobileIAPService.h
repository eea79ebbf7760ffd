#pragma once
// The store facade over the purchasing adapter, registered as IIAPService. Until the store is ready (and for now
// it never is) a product counts as owned when the integer 1 is saved under its id, and prices are empty.
#include <memory>

#include "framework/startup/IGameService.h"
#include "monetization/iap/IIAPService.h"

namespace game {

class GameModeDataStore;
class IAPProvider;
class PurchaseProcessingService;
class SkinManager;

class MobileIAPService : public IIAPService, public IGameService {
public:
    /// Takes the adapter and keeps the services.
    MobileIAPService(std::unique_ptr<IAPProvider> iapProvider, PurchaseProcessingService& purchaseProcessing,
                     SkinManager& skinManager, GameModeDataStore& gameModeDataStore);
    ~MobileIAPService() override;
    /// Forwards the adapter's events, starts it and reports ready at once, without waiting for the store.
    void Initialize() override;

    /// False until the adapter reports the store initialised.
    bool IsReady() const override;
    /// Throws InvalidOperationError while the store is not ready.
    void StartPurchase(const std::string& productId) override;
    /// Consumable while the store is not ready.
    IAPProductType ProductType(const std::string& productId) const override;
    /// Before the store is ready: whether the integer 1 is saved under the product id.
    bool ProductIsBought(const std::string& productId) const override;
    /// False: no dependency table is loaded.
    bool HasDependency(const std::string& targetProductId, const std::string& sourceProductId) const override;
    /// Empty, with an error log: no product is known before the store is ready.
    std::string GetPrice(const std::string& productId) const override;
    /// Empty, with an error log: no product is known before the store is ready.
    std::string GetDiscountedPrice(const std::string& productId, float multiplier) const override;
    /// Nothing to restore while the store is not ready.
    void RestorePurchases() override {}

private:
    std::unique_ptr<IAPProvider> _iapProvider;
    PurchaseProcessingService& _purchaseProcessing;
    SkinManager& _skinManager;
    GameModeDataStore& _gameModeDataStore;
};

}  // namespace game
