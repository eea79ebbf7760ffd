#pragma once
// Grants the skins sold one by one in the store. Built once at start-up over the skin catalogues as they are then:
// every InApp and InAppPack skin of both stores is registered under its product id. A purchase plays the skin
// sound, makes the skin owned and selected, and reports the unlock.
#include <string>

#include "engine/core/Lifetime.h"
#include "skins/store/SkinIdMapper.h"

namespace game {

class PurchaseEventManager;
class SkinManager;

class SkinPurchaseHandler {
public:
    /// Registers the in-app skins with `purchaseEventManager`: bike InApp, rider InApp, bike InAppPack, rider
    /// InAppPack. Both must outlive the handler.
    SkinPurchaseHandler(PurchaseEventManager& purchaseEventManager, SkinManager& skinManager);
    SkinPurchaseHandler(const SkinPurchaseHandler&) = delete;
    SkinPurchaseHandler& operator=(const SkinPurchaseHandler&) = delete;

private:
    void OnSkinIAPPurchased(const std::string& productId);

    PurchaseEventManager& _purchaseEventManager;
    SkinManager& _skinManager;
    SkinIdMapper _skinIdMapper;
    // Last member: ends first, so no registration outlives the handler.
    engine::Lifetime _lifetime;
};

}  // namespace game
