// Events: order, identity, changes during a raise, owners' lifetimes, throwing handlers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// As a Component it is an engine object, so Add(this, member) ties the subscription to its
// lifetime.
struct Listener : Component {
    std::vector<int>* seen = nullptr;
    void OnValue(int v) { seen->push_back(v); }
};
// Not an engine object: a subscription made without a Lifetime has no owner to check, so the
// object must outlive the raises or be removed first.
struct Plain {
    int calls = 0;
    void On(int) { ++calls; }
};
}  // namespace

TEST(EventTest, HandlersRunInSubscriptionOrderOverASnapshot) {
    Event<int> e;
    std::vector<std::string> log;
    // Declared before the first handler, which captures it by reference and reads it only during a
    // raise, after the second Add has filled it in.
    EventToken second;
    e.Add([&](int) {
        log.push_back("first");
        e.Remove(second);                             // still runs this time: the raise took a snapshot
        e.Add([&](int) { log.push_back("added"); });  // runs from the next raise on
    });
    second = e.Add([&](int) { log.push_back("second"); });
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e.Invoke(2);
    // In this raise the first handler's Remove finds no match and its Add queues another "added"
    // for a later raise, so "added" appears once.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, MemberHandlersAreRemovedByIdentity) {
    Event<int> e;
    // Both subscribe the same member function, so only the object part of the key tells them
    // apart.
    Plain a, b;
    e.Add(&a, &Plain::On);
    e.Add(&b, &Plain::On);
    e.Remove(&a, &Plain::On);
    e.Invoke(0);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
}

TEST(EventTest, AThrowingHandlerIsLoggedAndTheNextOneRuns) {
    TestWorld world;
    Event<> e;
    int after = 0;
    e.Add([] { throw std::runtime_error("handler failed"); });
    e.Add([&] { ++after; });
    e.Invoke();
    // Stays 0 if the exception ends the raise instead of being caught per handler.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(world.LogContains("handler failed"));
}

TEST(EventTest, HandlersOfADestroyedComponentAreSkippedAndDropped) {
    TestWorld world;
    std::vector<int> seen;
    auto* l = GameObject::Create("L")->AddComponent<Listener>();
    l->seen = &seen;
    Event<int> e;
    e.Add(l, &Listener::OnValue);
    // The lambda names l as its owner, so it is dropped with the component just like the member
    // handler above.
    e.Add(l, [&](int v) { seen.push_back(v * 10); });
    e.Invoke(1);
    Object::DestroyImmediate(l->GetGameObject());
    e.Invoke(2);
    // Both values come from the first raise: 1 from the member and 1 * 10 from the lambda. The
    // second raise adds nothing.
    EXPECT_EQ(seen, (std::vector<int>{1, 10}));
    EXPECT_FALSE(e.HasHandlers());
}

TEST(EventTest, CopiesOfAnOwnerDoNotInheritSubscribers) {
    Event<> e;
    int n = 0;
    e.Add([&] { ++n; });
    // The copy starts with no handlers; had it shared the list, n would become 1.
    Event<> copy = e;
    copy.Invoke();
    EXPECT_EQ(n, 0);
}

TEST(EventTest, HandlersBoundToALifetimeAreSkippedOnceItEnds) {
    // A service-like owner that is not an engine object.
    struct Service {
        int calls = 0;
        void On(int) { ++calls; }
        Lifetime lifetime;
    };
    Event<int> e;
    int lambdaCalls = 0;
    // The optional lets the test end the service, and the Lifetime inside it, at a chosen point
    // while the event lives on.
    std::optional<Service> service(std::in_place);
    e.Add(service->lifetime, &*service, &Service::On);
    e.Add(service->lifetime, [&](int) { ++lambdaCalls; });
    e.Invoke(1);
    EXPECT_EQ(service->calls, 1);
    // The key is the object and member pair, so the Lifetime given to Add is not needed here. The
    // lambda stays subscribed.
    e.Remove(&*service, &Service::On);  // removal by identity still works
    e.Invoke(2);
    EXPECT_EQ(service->calls, 1);
    service.reset();
    e.Invoke(3);
    // Raises 1 and 2 reached the lambda; the third came after the reset.
    EXPECT_EQ(lambdaCalls, 2);
    EXPECT_FALSE(e.HasHandlers());

    Lifetime disposed;
    e.Add(disposed, [&](int) { ++lambdaCalls; });
    // End() alone must stop the handler, since the Lifetime object itself still exists during the
    // raise.
    disposed.End();  // a disposed owner ends its lifetime before it goes
    e.Invoke(4);
    EXPECT_EQ(lambdaCalls, 2);
}
