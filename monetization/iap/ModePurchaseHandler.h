#pragma once
// Grants the paid modes. Built once at start-up: every paid mode's product id is registered, in catalogue order.
// A purchase stores the product's flag and plays the purchase sound; the mode data learns that the mode is bought
// by asking the store.
#include <string>

#include "engine/core/Lifetime.h"

namespace game {

class GameModeDataStore;
class PurchaseEventManager;

class ModePurchaseHandler {
public:
    /// Registers the paid modes with `purchaseEventManager`, which must outlive the handler.
    ModePurchaseHandler(PurchaseEventManager& purchaseEventManager, GameModeDataStore& gameModeDataStore);
    ModePurchaseHandler(const ModePurchaseHandler&) = delete;
    ModePurchaseHandler& operator=(const ModePurchaseHandler&) = delete;

private:
    void OnModePurchased(const std::string& productId);

    PurchaseEventManager& _purchaseEventManager;
    GameModeDataStore& _gameModeDataStore;
    // Last member: ends first, so no registration outlives the handler.
    engine::Lifetime _lifetime;
};

}  // namespace game
