// One instance per type, reachable statically and kept across scene loads; none once the app quits.
#include "framework/startup/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"

using namespace game;

namespace {

struct ParticlesPool : Singleton<ParticlesPool> {
    // Counts calls instead of setting a flag, so a second wake-up of the same component would show
    // as 2.
    int awakened = 0;
    void OnSingletonAwake() override { ++awakened; }
};

}  // namespace

TEST(SingletonTest, InstanceTakesTheSceneComponentOrCreatesANamedOne) {
    {
        engine::testing::TestWorld world;
        // The component exists before Instance is first asked for, so Instance has to adopt it and
        // must not build another one beside it.
        auto* placed = engine::GameObject::Create("Pool")->AddComponent<ParticlesPool>();
        EXPECT_EQ(ParticlesPool::Instance(), placed);
        EXPECT_EQ(placed->GetGameObject()->GetScene(), &engine::SceneManager::GetPersistentScene());
    }
    // The first world ended with its block, and the placed pool with it. Instance therefore finds
    // nothing here and has to create the object itself.
    engine::testing::TestWorld world;
    ParticlesPool* created = ParticlesPool::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject()->GetName(), "ParticlesPool");
    EXPECT_EQ(created->awakened, 1);
    EXPECT_EQ(ParticlesPool::Instance(), created);
}

TEST(SingletonTest, ALaterComponentDestroysItsOwnObject) {
    engine::testing::TestWorld world;
    ParticlesPool* first = ParticlesPool::Instance();
    auto* second = engine::GameObject::Create("Second pool")->AddComponent<ParticlesPool>();
    EXPECT_EQ(second->awakened, 0);
    // The duplicate is read before this step because its object is gone afterwards, and the
    // pointer must not be used from then on.
    world.Step();
    EXPECT_EQ(engine::GameObject::Find("Second pool"), nullptr);
    EXPECT_EQ(ParticlesPool::Instance(), first);
}

TEST(SingletonTest, AComponentCachedBeforeItsCreationStepStaysTheInstance) {
    engine::testing::TestWorld world;
    ParticlesPool* seen = nullptr;
    engine::SceneManager::RegisterScene("Level", [&](engine::Scene& scene) {
        engine::GameObject::Create("Pool", scene)->AddComponent<ParticlesPool>();
        seen = ParticlesPool::Instance();  // the scene's objects are not awake yet
        return true;
    });
    engine::SceneManager::LoadSceneImmediate("Level");
    world.Step();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(ParticlesPool::Instance(), seen);
    EXPECT_NE(engine::GameObject::Find("Pool"), nullptr);
    // One wake-up in total: the early Instance call and the component's own creation step must not
    // both run OnSingletonAwake.
    EXPECT_EQ(seen->awakened, 1);
}

TEST(SingletonTest, SurvivesSceneLoads) {
    engine::testing::TestWorld world;
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) { return true; });
    ParticlesPool* pool = ParticlesPool::Instance();
    engine::SceneManager::LoadScene("Next");
    world.Step(2);
    // The pointers are compared because a null check would also pass if the pool had been lost and
    // silently created again.
    EXPECT_EQ(ParticlesPool::Instance(), pool);
}

TEST(SingletonTest, AfterQuitInstanceIsNullAndCreatesNothing) {
    {
        engine::testing::TestWorld world;
        // The result is dropped; the call only makes sure an instance exists when the shutdown
        // begins.
        ParticlesPool::Instance();
        // Starts as true so that the check below fails if OnDestroy never runs.
        bool createdDuringTeardown = true;
        struct Probe : engine::Component {
            bool* result = nullptr;
            void OnDestroy() override { *result = ParticlesPool::Instance() != nullptr; }
        };
        // The result pointer has to be set before Shutdown, since OnDestroy writes through it
        // without a check.
        engine::GameObject::Create("Probe")->AddComponent<Probe>()->result = &createdDuringTeardown;
        world.Shutdown();
        EXPECT_FALSE(createdDuringTeardown);
    }
    // A new application in the same process starts afresh.
    engine::testing::TestWorld world;
    EXPECT_NE(ParticlesPool::Instance(), nullptr);
}
