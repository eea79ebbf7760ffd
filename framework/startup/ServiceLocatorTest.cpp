// The service container: keys, order, and the three error texts.
#include "framework/startup/ServiceLocator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"

using namespace game;

namespace {

struct IMoneyBank {
    virtual ~IMoneyBank() = default;
};
// Has two unrelated bases whose addresses within the object can differ, so the lookup must return
// the pointer made for the registered type.
struct MoneyBank : IMoneyBank, IGameService {
    void Initialize() override {}
};
// Carries a number, so that the order of services can be compared as a plain list.
struct Named : IGameService {
    explicit Named(int id) : id(id) {}
    void Initialize() override {}
    int id;
};
// A type can be registered only once, so a test of order needs several distinct types that share
// the id.
struct First : Named {
    using Named::Named;
};
struct Second : Named {
    using Named::Named;
};
struct Third : Named {
    using Named::Named;
};
struct BrainrotCollectionService : IGameService {
    void Initialize() override {}
};
// An engine object and a service at once, so its entry carries an object id and can be found dead.
struct SceneService : engine::Component, IGameService {
    void Initialize() override {}
};

// The cast is unchecked: call this only while every registered service derives from Named, as
// First, Second and Third do.
std::vector<int> Ids() {
    std::vector<int> ids;
    for (IGameService* s : ServiceLocator::Current()->GetAllServices())
        ids.push_back(static_cast<Named*>(s)->id);
    return ids;
}

class ServiceLocatorTest : public ::testing::Test {
protected:
    // The current locator is static and outlives a test, so each test replaces it to start empty.
    void SetUp() override { ServiceLocator::Initialize(); }
    ServiceLocator& Locator() { return *ServiceLocator::Current(); }
    engine::testing::TestWorld world;  // captures the log
};

}  // namespace

TEST_F(ServiceLocatorTest, AServiceIsFoundOnlyUnderItsRegisteredType) {
    auto bank = std::make_unique<MoneyBank>();
    // Taken before the move, which leaves `bank` null.
    MoneyBank* raw = bank.get();
    Locator().Register<IMoneyBank>(std::move(bank));
    EXPECT_EQ(&ServiceLocator::GetService<IMoneyBank>(), raw);
    EXPECT_TRUE(ServiceLocator::HasService<IMoneyBank>());
    // The object is a MoneyBank, but the key is the type argument IMoneyBank, and only that is
    // looked up.
    EXPECT_FALSE(ServiceLocator::HasService<MoneyBank>());
}

TEST_F(ServiceLocatorTest, ASecondRegistrationIsRefusedAndTheFirstStays) {
    auto first = std::make_unique<MoneyBank>();
    MoneyBank* kept = first.get();
    Locator().Register<IMoneyBank>(std::move(first));
    // The refused bank is destroyed inside this call, because its ownership has already passed to
    // the locator.
    Locator().Register<IMoneyBank>(std::make_unique<MoneyBank>());
    EXPECT_TRUE(world.LogContains(
        "Attempted to register service of type IMoneyBank which is already registered with the ServiceLocator."));
    EXPECT_EQ(&ServiceLocator::GetService<IMoneyBank>(), kept);
    EXPECT_EQ(Locator().GetAllServices().size(), 1u);
}

TEST_F(ServiceLocatorTest, LookingUpAMissingServiceLogsAndThrows) {
    EXPECT_FALSE(ServiceLocator::HasService<BrainrotCollectionService>());
    EXPECT_THROW(ServiceLocator::GetService<BrainrotCollectionService>(), engine::InvalidOperationError);
    // HasService logs nothing when it finds nothing, so the single error comes from GetService,
    // which logs before it throws.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_EQ(world.Errors()[0], "BrainrotCollectionService not registered with ServiceLocator");

    Locator().Unregister<BrainrotCollectionService>();
    EXPECT_TRUE(
        world.LogContains("Attempted to unregister service of type BrainrotCollectionService which is not "
                          "registered with the ServiceLocator."));
}

TEST_F(ServiceLocatorTest, GetAllServicesKeepsRegistrationOrderAndRefillsAFreedPlace) {
    Locator().Register<First>(std::make_unique<First>(1));
    Locator().Register<Second>(std::make_unique<Second>(2));
    Locator().Register<Third>(std::make_unique<Third>(3));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));

    Locator().Unregister<First>();
    EXPECT_FALSE(ServiceLocator::HasService<First>());
    // The emptied slot 0 stays in the vector and is skipped, so the others keep their places.
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));
    Locator().Register<First>(std::make_unique<First>(4));
    // Service 4 was registered last but took slot 0, so it is listed before 2 and 3.
    EXPECT_EQ(Ids(), (std::vector<int>{4, 2, 3}));
}

TEST_F(ServiceLocatorTest, InitializeStartsAnEmptyLocator) {
    Locator().Register<First>(std::make_unique<First>(1));
    ServiceLocator::Initialize();
    EXPECT_FALSE(ServiceLocator::HasService<First>());
    EXPECT_TRUE(Locator().GetAllServices().empty());
}

TEST_F(ServiceLocatorTest, ADestroyedSceneComponentReadsAsAbsent) {
    auto* object = engine::GameObject::Create("Service");
    auto* component = object->AddComponent<SceneService>();
    // Registered by reference: the game object keeps ownership, and the locator only remembers the
    // object's id.
    Locator().Register<SceneService>(*component);
    EXPECT_EQ(&ServiceLocator::GetService<SceneService>(), component);
    engine::Object::Destroy(object);
    world.Step();
    // Nothing was unregistered; the entry is still there, but its id no longer belongs to a living
    // object, so both lookups pass over it.
    EXPECT_FALSE(ServiceLocator::HasService<SceneService>());
    EXPECT_TRUE(Locator().GetAllServices().empty());
}
