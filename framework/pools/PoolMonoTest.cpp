// The pool of inactive clones: made up front, handed out first-free in creation order, grown on demand.
#include "framework/pools/PoolMono.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace game;

namespace {

// Counts its Awake calls, which lets a test tell whether a clone was woken on creation or on first
// activation.
struct Ramp : engine::Component {
    int awakened = 0;
    void Awake() override { ++awakened; }
};

class PoolMonoTest : public ::testing::Test {
protected:
    PoolMonoTest() {
        engine::GameObject* object = engine::GameObject::Create("Ramp");
        // With the template inactive, its clones do not wake while the pool is being filled.
        object->SetActive(false);
        prefab = object->AddComponent<Ramp>();
    }

    // Declared ahead of `container`, whose initialiser already creates a game object: members are
    // initialised in declaration order, so the world has to come first.
    engine::testing::TestWorld world;
    Ramp* prefab = nullptr;
    engine::Transform* container = engine::GameObject::Create("Ramps")->GetTransform();
};

}  // namespace

TEST_F(PoolMonoTest, MakesTheInstancesUpFrontInactiveUnderTheContainer) {
    PoolMono<Ramp> pool(prefab, 3, container);
    ASSERT_EQ(pool.Count(), 3u);
    for (int i = 0; i < 3; ++i) {
        Ramp* ramp = pool.GetElements()[size_t(i)].Get();
        ASSERT_NE(ramp, nullptr);
        // The template is only cloned from; it is not itself an element of the pool.
        EXPECT_NE(ramp, prefab);
        EXPECT_FALSE(ramp->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(ramp->GetTransform()->GetParent(), container);
        EXPECT_EQ(container->GetChild(i), ramp->GetTransform()) << "in creation order";
    }

    PoolMono<Ramp> rootPool(prefab, 1, nullptr);
    EXPECT_EQ(rootPool.GetElements()[0]->GetTransform()->GetParent(), nullptr) << "no container: the scene root";
}

TEST_F(PoolMonoTest, HandsOutTheFirstInstanceThatIsInactiveInTheHierarchy) {
    PoolMono<Ramp> pool(prefab, 3, container);
    // All three are free, so creation order decides and element 0 is handed out.
    Ramp* first = pool.GetFreeElement(true);
    EXPECT_EQ(first, pool.GetElements()[0].Get());
    EXPECT_TRUE(first->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(first->awakened, 1) << "woken when first activated";
    // Element 0 is now active and is passed over, so the search stops at element 1.
    Ramp* second = pool.GetFreeElement(true);
    EXPECT_EQ(second, pool.GetElements()[1].Get());

    first->GetGameObject()->SetActive(false);  // its run is over: back in the pool
    // Element 0 is free once more and precedes the unused element 2. Asked for with false it stays
    // inactive, so the pool still regards it as free.
    EXPECT_EQ(pool.GetFreeElement(false), first) << "handed out inactive when asked";
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf());

    Ramp* free = nullptr;
    container->GetGameObject()->SetActive(false);  // active themselves, but not in the hierarchy
    EXPECT_TRUE(pool.HasFreeElement(free));
    EXPECT_EQ(free, first);
}

TEST_F(PoolMonoTest, APoolOfSevenAllActiveGrowsByOneOnDemand) {
    PoolMono<Ramp> pool(prefab, 7, container);
    // Each call activates one instance, so seven calls use up exactly the seven made up front.
    for (int i = 0; i < 7; ++i)
        pool.GetFreeElement(true);
    // Starts out non-null, so the null check below proves that a failed search clears the caller's
    // pointer.
    Ramp* none = prefab;
    EXPECT_FALSE(pool.HasFreeElement(none));
    EXPECT_EQ(none, nullptr);

    Ramp* eighth = pool.GetFreeElement(true);
    EXPECT_EQ(pool.Count(), 8u);
    // A grown instance is appended, so it takes index 7 and is last in the search order from then
    // on.
    EXPECT_EQ(pool.GetElements()[7].Get(), eighth);
    EXPECT_TRUE(eighth->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(eighth->GetTransform()->GetParent(), container);
}

TEST_F(PoolMonoTest, WithoutGrowthAFullPoolRaisesAndAnInstanceDestroyedElsewhereIsSkipped) {
    PoolMono<Ramp> pool(prefab, 2, container);
    // With growth left on, the second request below would clone an instance and not throw.
    pool.SetAutoExpand(false);
    // Destroyed at once, so the pool's reference already reads as null at the next request.
    engine::Object::DestroyImmediate(pool.GetElements()[0].Get()->GetGameObject());
    EXPECT_EQ(pool.GetFreeElement(true), pool.GetElements()[1].Get());
    try {
        // Element 0 is gone and element 1 is active, so no instance is left to hand out.
        pool.GetFreeElement(true);
        FAIL() << "no free instance and no growth";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "There is no element in pool of type Ramp");
    }
    // The destroyed instance keeps its slot: Count tells how many were made, not how many still
    // exist.
    EXPECT_EQ(pool.Count(), 2u);
}
