#pragma once
// The store facade: readiness, purchases and their outcome, ownership and prices.
#include <string>

#include "engine/core/Event.h"
#include "monetization/iap/IAPProductType.h"

namespace game {

class IIAPService {
public:
    virtual ~IIAPService() = default;

    /// Raised once, when the store is up and products and prices are known.
    engine::Event<> OnReady;
    /// Raised with the product id after a purchase was completed and its grant applied.
    engine::Event<const std::string&> OnPurchaseProcess;
    /// Raised with the product id and the failure reason's name when a purchase fails.
    engine::Event<const std::string&, const std::string&> OnPurchaseFailed;

    /// True once the store is up.
    virtual bool IsReady() const = 0;
    /// Starts the store's purchase flow; the outcome arrives later as OnPurchaseProcess or OnPurchaseFailed.
    virtual void StartPurchase(const std::string& productId) = 0;
    /// The product's kind (Consumable for an id the store does not list).
    virtual IAPProductType ProductType(const std::string& productId) const = 0;
    /// True when the product is owned.
    virtual bool ProductIsBought(const std::string& productId) const = 0;
    /// True when `sourceProductId` is listed as including `targetProductId`.
    virtual bool HasDependency(const std::string& targetProductId, const std::string& sourceProductId) const = 0;
    /// The store's localised price text, or empty (with an error log) for an empty or unknown id.
    virtual std::string GetPrice(const std::string& productId) const = 0;
    /// The price times `multiplier` in the store currency's format, or empty (with an error log).
    virtual std::string GetDiscountedPrice(const std::string& productId, float multiplier) const = 0;
    /// Asks the store to restore earlier purchases.
    virtual void RestorePurchases() = 0;
};

}  // namespace game
