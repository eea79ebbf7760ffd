// Dispatch of purchases by product id: every handler of an id runs in registration order, unregistering removes one
// handler and drops an empty entry, and a handler may unregister itself while it runs.
#include "monetization/iap/PurchaseEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

// Logs each call as its name and the product id, such as "second bike_skin_12", so one shared
// vector shows both who ran and in what order. `calls` must be set before a purchase reaches the
// listener.
struct Listener {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void OnPurchased(const std::string& productId) { calls->push_back(name + " " + productId); }
};

}  // namespace

TEST(PurchaseEventManager, HandlersOfOneIdAllRunInOrderAndUnregisteringOneLeavesTheOthers) {
    PurchaseEventManager manager;
    std::vector<std::string> calls;
    const engine::EventToken first =
        manager.RegisterHandler("bike_skin_12", [&](const std::string& id) { calls.push_back("first " + id); });
    engine::Lifetime owner;
    Listener second{&calls, "second"};
    manager.RegisterHandler("bike_skin_12", owner, &second, &Listener::OnPurchased);
    // A handler under a second id shows that dispatch stays within the purchased id.
    manager.RegisterHandler("other", [&](const std::string& id) { calls.push_back("other " + id); });

    manager.ProcessPurchase("bike_skin_12");
    EXPECT_EQ(calls, (std::vector<std::string>{"first bike_skin_12", "second bike_skin_12"}));

    calls.clear();
    manager.UnregisterHandler("bike_skin_12", first);
    manager.ProcessPurchase("bike_skin_12");
    EXPECT_EQ(calls, std::vector<std::string>{"second bike_skin_12"});

    calls.clear();
    // A member handler has no token; the object and member pointer given at registration identify
    // it.
    manager.UnregisterHandler("bike_skin_12", &second, &Listener::OnPurchased);
    EXPECT_FALSE(manager.HasHandlers("bike_skin_12")) << "the emptied entry is gone";
    manager.ProcessPurchase("bike_skin_12");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(manager.HasHandlers("other"));
}

TEST(PurchaseEventManager, UnknownIdsAndEndedOwnersAreIgnored) {
    PurchaseEventManager manager;
    std::vector<std::string> calls;
    // The id has no entry, so the call returns before the token is looked at and its value does
    // not matter.
    manager.UnregisterHandler("never_registered", engine::EventToken{42});
    manager.ProcessPurchase("never_registered");

    // Held by pointer so that the lifetime can end in mid-test while the listener itself still
    // exists.
    auto owner = std::make_unique<engine::Lifetime>();
    Listener gone{&calls, "gone"};
    manager.RegisterHandler("slap_tower_mode", *owner, &gone, &Listener::OnPurchased);
    owner.reset();
    manager.ProcessPurchase("slap_tower_mode");

    EXPECT_TRUE(calls.empty());
    // Nothing unregistered this handler: the answer comes from the event, which no longer counts a
    // handler whose owner has ended.
    EXPECT_FALSE(manager.HasHandlers("slap_tower_mode"));
}

TEST(PurchaseEventManager, AHandlerMayUnregisterItselfWhileThePurchaseIsDispatched) {
    PurchaseEventManager manager;
    std::vector<std::string> calls;
    // Declared ahead of the lambda, which captures it by reference and so sees the token assigned
    // after registration.
    engine::EventToken self;
    self = manager.RegisterHandler("skip_once", [&](const std::string& id) {
        calls.push_back("once " + id);
        manager.UnregisterHandler(id, self);  // deletes the entry being dispatched
    });

    // The first purchase runs the handler from the snapshot while its entry is erased; the second
    // finds no entry, so exactly one call is logged.
    manager.ProcessPurchase("skip_once");
    manager.ProcessPurchase("skip_once");

    EXPECT_EQ(calls, std::vector<std::string>{"once skip_once"});
    EXPECT_FALSE(manager.HasHandlers("skip_once"));
}
