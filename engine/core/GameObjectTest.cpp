// Objects, references, hierarchy, lookups and scenes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct A : Component {};
// Derives from A so that the tests can show a lookup by base type finding a derived component.
struct B : A {};
// Reports its destruction through an outside counter, which can still be read after the probe is
// freed. With a null counter it reports nothing.
struct Probe : Component {
    int destroyed = 0;
    int* counter = nullptr;
    void OnDestroy() override {
        if (counter) ++*counter;
    }
};
}  // namespace

TEST(RefTest, ReadsAsNullOnceTheTargetIsDestroyedAndSlotsAreNotConfused) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    // The transform is never destroyed directly; its reference must go null because the object
    // takes its components with it.
    Ref<Transform> tref(go->GetTransform());
    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
    // Access through a dead reference throws instead of reaching freed memory.
    EXPECT_THROW(ref->GetName(), InvalidOperationError);
    // A new object may reuse the slot; the old reference must not see it.
    auto* other = GameObject::Create("B");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<GameObject>(other).Get(), other);
}

TEST(GameObjectTest, ComponentLookupsFollowTheHierarchyAndActiveFlags) {
    TestWorld world;
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid");
    auto* leaf = GameObject::Create("Leaf");
    mid->GetTransform()->SetParent(root->GetTransform());
    leaf->GetTransform()->SetParent(mid->GetTransform());
    auto* b = leaf->AddComponent<B>();
    EXPECT_EQ(root->GetComponentInChildren<A>(), b);  // derived types match
    // Switching off the middle object changes the leaf's hierarchy flag but not its own flag,
    // which the next two checks tell apart.
    mid->SetActive(false);
    EXPECT_FALSE(leaf->IsActiveInHierarchy());
    EXPECT_TRUE(leaf->IsActiveSelf());
    // Root itself is still active; the search stops at Mid and so never reaches the leaf.
    EXPECT_EQ(root->GetComponentInChildren<A>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<A>(true), b);
    // The search upwards begins with the object itself, so the leaf's own transform is the answer.
    // It has to include inactive objects because the leaf is inactive by now.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(true), leaf->GetTransform());
    // The path lookup still works although Mid is inactive.
    EXPECT_EQ(root->GetTransform()->Find("Mid/Leaf"), leaf->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("Mid/Nope"), nullptr);
    EXPECT_EQ(b->GetTypeName(), "B");
}

TEST(GameObjectTest, DestroyingAnObjectDestroysItsChildrenAndTheirComponents) {
    TestWorld world;
    int destroyed = 0;
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform());
    root->AddComponent<Probe>()->counter = &destroyed;
    child->AddComponent<Probe>()->counter = &destroyed;
    // Held as a Ref because the plain child pointer dangles once the root is destroyed.
    Ref<GameObject> childRef(child);
    // Counted after all objects and probes exist, so the difference below comes from the
    // destruction alone.
    const size_t before = ObjectStore::LiveCount();
    Object::DestroyImmediate(root);
    // One OnDestroy for each probe, the child's included, although only the root was destroyed
    // directly.
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ObjectStore::LiveCount(), before - 6);  // 2 objects, 2 transforms, 2 probes
}

TEST(GameObjectTest, LayersOutsideTheRangeAreRefused) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    // Tests both sides of the upper limit: 31 is the last valid layer and 32 the first refused
    // one.
    go->SetLayer(31);
    EXPECT_EQ(go->GetLayer(), 31);
    EXPECT_THROW(go->SetLayer(32), ArgumentError);
    EXPECT_EQ(GameObject::NameToLayer("Default"), 0);
    EXPECT_EQ(GameObject::NameToLayer("No such layer"), -1);
}

TEST(SceneTest, SingleLoadsReplaceTheSceneAndKeepPersistentObjects) {
    TestWorld world;
    SceneManager::RegisterScene("One", [](Scene&) {
        GameObject::Create("InOne");
        return true;
    });
    SceneManager::RegisterScene("Two", [](Scene&) {
        GameObject::Create("InTwo");
        return true;
    });
    SceneManager::LoadSceneImmediate("One");
    auto* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    // Found by name and kept as a Ref, so the test can ask later whether the object has gone with
    // its scene.
    Ref<GameObject> inOne(GameObject::Find("InOne"));
    ASSERT_TRUE(inOne);
    std::vector<std::string> loaded;
    // Subscribed after "One" has loaded, so the list is expected to hold "Two" alone.
    SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.GetName()); });
    SceneManager::LoadScene("Two");
    EXPECT_TRUE(inOne);  // loads finish at the end of the frame
    world.Step();
    EXPECT_FALSE(inOne);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    // Keeper was created while "One" was loaded and survives only because it was moved to the
    // persistent scene.
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Two");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Two"}));
}

TEST(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld world;
    SceneManager::RegisterScene("Level", [](Scene&) { return true; });
    auto op = SceneManager::LoadSceneAsync("Level");
    // With activation held back, further frames leave the load at 0.9 and unfinished, and the
    // manager still reports it as loading.
    op->SetAllowSceneActivation(false);
    world.Step(3);
    EXPECT_FLOAT_EQ(op->GetProgress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(SceneManager::IsLoading());
    op->SetAllowSceneActivation(true);
    // A single frame is enough to finish once activation is allowed.
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Level");
}

TEST(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    TestWorld world;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    world.Step();
    // One message from LoadScene and one from LoadSceneAsync make two; neither call throws.
    EXPECT_EQ(world.LogCount("'Nowhere' couldn't be loaded"), 2);
}

TEST(GameObjectTest, FindObjectOfTypeSeesEnabledComponentsOfActiveObjectsUnlessAsked) {
    TestWorld world;
    auto* a = GameObject::Create("A");
    auto* kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(kept);
    auto* off = a->AddComponent<B>();
    off->SetEnabled(false);
    // The object is active, but its only component is disabled, so the default search finds
    // nothing.
    EXPECT_EQ(GameObject::FindObjectOfType<B>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<B>(true), off);
    auto* on = kept->AddComponent<B>();
    // The disabled component comes first in scene order, yet the search passes over it and goes on
    // to the persistent roots. Asking for A also shows that a derived type matches.
    EXPECT_EQ(GameObject::FindObjectOfType<A>(), on);  // the persistent scene counts too
}
