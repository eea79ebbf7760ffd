#pragma once
// Routes a completed purchase that has no fixed grant to whoever registered for its product id: the in-app skins
// and the paid modes. Every handler of an id runs, in registration order; an id nobody registered is ignored.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

namespace game {

class PurchaseEventManager {
public:
    /// Called with the product id of the completed purchase.
    using Handler = std::function<void(const std::string&)>;

    ///@name Registration
    /// Adds `handler` to the id's entry; the token unregisters it.
    engine::EventToken RegisterHandler(const std::string& productId, Handler handler);
    /// Adds a member handler that is dropped once `owner` has ended; the same object and member unregister it.
    template <class C>
    void RegisterHandler(const std::string& productId, const engine::Lifetime& owner, C* object,
                         void (C::*member)(const std::string&)) {
        _purchaseHandlers[productId].Add(owner, object, member);
    }
    /// Removes the handler with this token; an entry left empty is deleted, an unknown id is ignored.
    void UnregisterHandler(const std::string& productId, engine::EventToken token);
    /// Removes the latest registration of this object and member, as UnregisterHandler with a token does.
    template <class C>
    void UnregisterHandler(const std::string& productId, C* object, void (C::*member)(const std::string&)) {
        auto it = _purchaseHandlers.find(productId);
        if (it == _purchaseHandlers.end()) return;
        it->second.Remove(object, member);
        DropIfEmpty(it);
    }
    /// True when the id has a handler.
    bool HasHandlers(const std::string& productId) const;

    /// Calls the id's handlers with the id; nothing when it has none.
    void ProcessPurchase(const std::string& productId);

private:
    using Handlers = std::map<std::string, engine::Event<const std::string&>, std::less<>>;
    void DropIfEmpty(Handlers::iterator it);

    Handlers _purchaseHandlers;
};

}  // namespace game
