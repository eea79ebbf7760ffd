#pragma once
// The store facade over the purchasing adapter, registered as IIAPService. It reports ready once the store is up
// (at most once), hands every completed purchase to PurchaseProcessingService before raising OnPurchaseProcess,
// reports failures, answers ownership and formats prices.
//
// Ownership: while the store is not ready a product counts as owned when a product including it (the dependency
// table) is owned or the integer 1 is saved under its id; once it is ready, consumables are never owned, a
// subscription is owned while it runs, and anything else when it holds a receipt or an including product is owned.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Cultures.h"
#include "framework/startup/IGameService.h"
#include "monetization/iap/IIAPService.h"

namespace sdk {
struct Product;
}

namespace game {

class GameModeDataStore;
class IAPDependencies;
class IAPProvider;
class PurchaseProcessingService;
class SkinManager;

class MobileIAPService : public IIAPService, public IGameService {
public:
    /// Resource path of the dependency table.
    static constexpr const char* DEPENDECIES_PATH = "IAP/IAPDependencies";

    /// Takes the adapter, keeps the services and loads the dependency table (a missing one is logged and empty).
    MobileIAPService(std::unique_ptr<IAPProvider> iapProvider, PurchaseProcessingService& purchaseProcessing,
                     SkinManager& skinManager, GameModeDataStore& gameModeDataStore);
    ~MobileIAPService() override;
    /// Forwards the adapter's events, starts it and reports initialised at once, without waiting for the store.
    void Initialize() override;

    bool IsReady() const override;
    /// Throws InvalidOperationError while the store is not ready.
    void StartPurchase(const std::string& productId) override;
    IAPProductType ProductType(const std::string& productId) const override;
    /// Throws KeyNotFoundError, once the store is ready, for an id outside the catalogue.
    bool ProductIsBought(const std::string& productId) const override;
    /// One level only: whether `sourceProductId` is listed under `targetProductId`.
    bool HasDependency(const std::string& targetProductId, const std::string& sourceProductId) const override;
    std::string GetPrice(const std::string& productId) const override;
    /// The price × the multiplier in decimal arithmetic, written as money by the first culture whose region uses
    /// the price's currency, or as "1,234.50 XTS" when none does.
    std::string GetDiscountedPrice(const std::string& productId, float multiplier) const override;
    void RestorePurchases() override;

    /// A completed purchase from the adapter: logged, reported to analytics unless it is a restore, granted, then
    /// announced through OnPurchaseProcess.
    void PurchaseProcess(const sdk::Product& product);

    /// The cultures searched for a currency's format (the engine's table unless a test sets its own).
    void SetCultures(std::vector<engine::CultureInfo> cultures) { _cultures = std::move(cultures); }

private:
    // `visiting`: the products whose ownership is being decided, so a loop in the table ends instead of recursing
    // for ever.
    bool IsBought(const std::string& productId, std::vector<std::string>& visiting) const;
    bool CheckDependencies(const std::string& productId, std::vector<std::string>& visiting) const;
    const sdk::Product* FindProduct(const std::string& productId, const char* emptyIdError) const;

    std::unique_ptr<IAPProvider> _iapProvider;
    PurchaseProcessingService& _purchaseProcessing;
    SkinManager& _skinManager;
    GameModeDataStore& _gameModeDataStore;
    const IAPDependencies* _iAPDependencies = nullptr;  // a resource: loaded for the run
    std::vector<engine::CultureInfo> _cultures = engine::Cultures::GetSpecificCultures();
    bool _readyRaised = false;
};

}  // namespace game
