/*
 * Keeps one event per product id in a map; registering, unregistering and dispatching all start
 * from that id's entry.
 */
#include "monetization/iap/PurchaseEventManager.h"

namespace game {

engine::EventToken PurchaseEventManager::RegisterHandler(const std::string& productId, Handler handler) {
    // The first registration for an id creates its entry.
    return _purchaseHandlers[productId].Add(std::move(handler));
}

void PurchaseEventManager::UnregisterHandler(const std::string& productId, engine::EventToken token) {
    auto it = _purchaseHandlers.find(productId);
    if (it == _purchaseHandlers.end()) return;
    it->second.Remove(token);
    DropIfEmpty(it);
}

bool PurchaseEventManager::HasHandlers(const std::string& productId) const {
    auto it = _purchaseHandlers.find(productId);
    // An entry can stay in the map after its owners have ended, so finding the id is not enough.
    return it != _purchaseHandlers.end() && it->second.HasHandlers();
}

void PurchaseEventManager::ProcessPurchase(const std::string& productId) {
    auto it = _purchaseHandlers.find(productId);
    if (it == _purchaseHandlers.end()) return;
    // A handler may unregister itself and so delete the entry: raise from a snapshot, not from the map.
    const auto handlers = it->second.Snap();
    handlers.Invoke(productId);
}

void PurchaseEventManager::DropIfEmpty(Handlers::iterator it) {
    // Erasing invalidates `it`; callers must not use it afterwards.
    if (!it->second.HasHandlers()) _purchaseHandlers.erase(it);
}

}  // namespace game
