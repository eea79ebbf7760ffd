#include "monetization/iap/MobileIAPService.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "monetization/iap/IAPProvider.h"

namespace game {

MobileIAPService::MobileIAPService(std::unique_ptr<IAPProvider> iapProvider,
                                   PurchaseProcessingService& purchaseProcessing, SkinManager& skinManager,
                                   GameModeDataStore& gameModeDataStore)
    : _iapProvider(std::move(iapProvider)),
      _purchaseProcessing(purchaseProcessing),
      _skinManager(skinManager),
      _gameModeDataStore(gameModeDataStore) {}

MobileIAPService::~MobileIAPService() = default;

void MobileIAPService::Initialize() {
    _iapProvider->Initialized.Add([this] { OnReady.Invoke(); });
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
    if (!IsReady()) throw engine::InvalidOperationError("The store is not ready; cannot buy " + productId + ".");
}

IAPProductType MobileIAPService::ProductType(const std::string& /*productId*/) const {
    return IAPProductType::Consumable;
}

bool MobileIAPService::ProductIsBought(const std::string& productId) const {
    // Granted non-consumables and paid modes leave 1 under their id, straight in the preferences store.
    return engine::PlayerPrefs::GetInt(productId, 0) == 1;
}

bool MobileIAPService::HasDependency(const std::string& /*targetProductId*/,
                                     const std::string& /*sourceProductId*/) const {
    return false;
}

std::string MobileIAPService::GetPrice(const std::string& productId) const {
    if (productId.empty())
        engine::Debug::LogError("MobileIAPService.GetPrice was called with an empty product id.");
    else
        engine::Debug::LogError("There is no product with id: " + productId);
    return {};
}

std::string MobileIAPService::GetDiscountedPrice(const std::string& productId, float /*multiplier*/) const {
    if (productId.empty())
        engine::Debug::LogError("MobileIAPService.GetDiscountedPrice was called with an empty product id.");
    else
        engine::Debug::LogError("There is no product with id: " + productId);
    return {};
}

}  // namespace game
